// The screen layer: the video memory's layout, block and cell writes, boxes,
// text, clipping at the screen's edges and the cursor.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "frontend/window/box.h"
#include "frontend/window/cursor.h"
#include "frontend/window/screen.h"
#include "frontend/window/test_backend.h"
#include "frontend/window/video.h"

namespace ortolan::window {
namespace {

// Checks the screen layer from the outside: drawing calls write into a Screen, and the result is
// read back as text, as a map of attribute letters, cell by cell or as raw bytes. The text and the
// attribute map are compared separately, because several calls change one half of a cell and must
// leave the other alone. Rows and columns count from 1, and rectangles are given as top row, left
// column, bottom row, right column, both ends included. A fresh Screen stands for the blank state
// wherever nothing should have changed. The cursor tests follow its position, shape and visibility
// through hide, show, save and restore.
bool same_memory(const Screen& a, const Screen& b) {
    return std::equal(a.memory().begin(), a.memory().end(), b.memory().begin());
}

TEST(Screen, StartsBlankAndKeepsEachCellAtItsVideoOffset) {
    Screen screen;
    EXPECT_EQ(screen_text(screen), padded_screen({}));
    screen.put(1, 1, Cell{'A', 0x1E});
    screen.put(2, 3, Cell{'B', 0x70});
    screen.put(25, 80, Cell{'Z', 0xCE});
    const auto memory = screen.memory();
    // (row - 1) * 160 + (col - 1) * 2, character first.
    EXPECT_EQ(memory[0], 'A');
    EXPECT_EQ(memory[1], 0x1E);
    // Row 2, column 3 gives 1 * 160 + 2 * 2 = 164, with the attribute in the byte after it.
    EXPECT_EQ(memory[164], 'B');
    EXPECT_EQ(memory[165], 0x70);
    // The last cell: 24 * 160 + 79 * 2 = 3998, so its attribute at 3999 ends the 4000 bytes of 25
    // x 80 cells.
    EXPECT_EQ(memory[3998], 'Z');
    EXPECT_EQ(memory[3999], 0xCE);
    // Column 2 of row 1 was not written, so it still holds the blank cell.
    EXPECT_EQ(memory[2], ' ');
    EXPECT_EQ(memory[3], NORMAL_ATTR);
}

TEST(Screen, CellsBeyondTheEdgesAreNeitherWrittenNorRead) {
    Screen screen;
    // The first entry names std::pair, which fixes the element type for the bare braces after it.
    // The cases leave the screen on each side in turn, then past two edges at once.
    for (auto [row, col] : {std::pair{0, 1}, {1, 0}, {26, 1}, {1, 81}, {-5, -5}, {30, 90}}) {
        screen.put(row, col, Cell{'X', 0x4F});
        screen.put_char(row, col, 'Y');
        screen.put_attr(row, col, 0x1F);
        EXPECT_EQ(screen.cell(row, col), Cell{}) << row << "," << col;
    }
    // By the offset formula alone, row 1, column 81 would land on byte 160, which is row 2, column
    // 1. Comparing the whole memory catches such a spill into a neighbouring row.
    EXPECT_TRUE(same_memory(screen, Screen{}));
}

TEST(ScreenLayer, FillsRecoloursAndWritesText) {
    Screen screen;
    // The fill comes first because it sets both halves of its cells; the calls after it each
    // change only part of what it left.
    fillscreen(screen, 2, 3, 4, 6, '.', 0x17);
    setattrib(screen, 3, 4, 3, 5, 0x70);
    // The "a" falls in column 2, outside the fill, and the "b" in column 3, on its left edge.
    // Their attributes therefore stay 0x07 and 0x17.
    printstring(screen, 3, 2, "ab");  // keeps the attributes under it
    fillone(screen, 4, 6, '#', 0x4E);
    printone(screen, 2, 3, '*');
    // Only the colour changes here: the cell still shows the fill's '.'.
    setone(screen, 2, 6, 0x02);
    EXPECT_EQ(screen_text(screen), padded_screen({
                                       "",
                                       "  *...",
                                       " ab...",
                                       "  ...#",
                                   }));
    EXPECT_EQ(attribute_map(screen, {{0x07, '.'}, {0x17, 'b'}, {0x70, 'm'}, {0x4E, 'e'}, {0x02, 'g'}}),
              padded_screen(
                  {
                      ".",
                      "..bbbg",
                      "..bmmb",
                      "..bbbe",
                  },
                  '.'));
}

TEST(ScreenLayer, ClipsAtTheScreensEdges) {
    Screen screen;
    // Only rows 24 and 25, columns 78 to 80, of this rectangle are on the screen.
    fillscreen(screen, 24, 78, 27, 83, '#', 0x4E);
    // Five columns are left from column 76, so "01234" shows and the rest must not run on into row
    // 2.
    printstring(screen, 1, 76, "0123456789");
    printstring(screen, 26, 1, "below the screen");
    // The 20 characters cover columns -9 to 10; the first ten are lost and "f the left" begins at
    // column 1.
    printcenter(screen, 2, 1, "centred off the left");  // starts at column -9
    // The left side and the bottom row lie off the screen, so what remains is part of the top edge
    // and the right side in column 5.
    drawbox(screen, 20, -3, 30, 5, 1, 0x07);
    const std::string edge = "    │" + std::string(72, ' ') + "###";
    EXPECT_EQ(screen_text(screen), padded_screen({
                                       std::string(75, ' ') + "01234",
                                       "f the left",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "────┐",
                                       "    │",
                                       "    │",
                                       "    │",
                                       edge,
                                       edge,
                                   }));
    EXPECT_EQ(screen.cell(24, 78), (Cell{'#', 0x4E}));
    EXPECT_EQ(screen.cell(23, 78), Cell{});
}

TEST(ScreenLayer, PrintcenterStartsAtHalfTheLengthLeftOfTheCentre) {
    struct Case {
        int col;
        std::string text;
        int first;
    };
    // The start is col - length / 2 in whole numbers: 40 - 64 / 2 = 8, and 40 - 3 / 2 = 39, so
    // "abc" starts where "ab" does.
    for (const Case& c : {Case{40, std::string(64, 'x'), 8}, Case{40, "ab", 39}, Case{40, "abc", 39}, Case{10, "a", 10},
                          Case{40, "", 40}}) {
        Screen screen;
        printcenter(screen, 25, c.col, c.text);
        // Columns start at 1, so 0 means that no character was found.
        int first = 0, last = 0;
        for (int col = 1; col <= SCREEN_COLS; ++col)
            if (screen.cell(25, col).ch != ' ') {
                if (first == 0) first = col;
                last = col;
            }
        // Empty text prints nothing, so there is no first column to compare with the case's 40.
        if (c.text.empty()) {
            EXPECT_EQ(first, 0);
            continue;
        }
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(last, c.first + static_cast<int>(c.text.size()) - 1) << c.text;
    }
}

TEST(ScreenLayer, DrawsSingleAndDoubleBoxesOnTheRectanglesEdge) {
    Screen screen;
    fillscreen(screen, 2, 2, 4, 12, '.', 0x07);
    drawbox(screen, 2, 2, 4, 6, 1, 0x70);
    drawbox(screen, 2, 8, 5, 12, 0, 0x1F);
    // Style 7 gives single lines just as 1 does, while 0 gives double ones.
    drawbox(screen, 7, 1, 9, 2, 7, 0x07);  // two columns: corners only
    EXPECT_EQ(screen_text(screen), padded_screen({
                                       "",
                                       " ┌───┐.╔═══╗",
                                       " │...│.║...║",
                                       " └───┘.║...║",
                                       "       ╚═══╝",
                                       "",
                                       "┌┐",
                                       "││",
                                       "└┘",
                                   }));
    // Only the frame cells take the box's attribute; the inside keeps the fill's. The third box is
    // drawn in 0x07 and so does not show in this map.
    EXPECT_EQ(attribute_map(screen, {{0x07, '.'}, {0x70, 'm'}, {0x1F, 'w'}}),
              padded_screen({".", ".mmmmm.wwwww", ".m...m.w...w", ".mmmmm.w...w", ".......wwwww"}, '.'));
}

TEST(ScreenLayer, SavedCellsComeBackExactlyAndBuffersOfAnySizeAreSafe) {
    Screen screen;
    // The largest character value is 25 * 7 + 80 = 255, which still fits in a byte.
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        for (int col = 1; col <= SCREEN_COLS; ++col)
            screen.put(row, col, Cell{static_cast<std::uint8_t>(row * 7 + col), static_cast<std::uint8_t>(row + col)});
    const Screen before = screen;
    // The buffer covers the whole rectangle, 25 rows of 16 columns, including the cells off the
    // screen. Restoring with the same rectangle then keeps each saved cell in its place.
    const auto saved = savescreen(screen, 3, 70, 27, 85);  // reaches past the corner
    EXPECT_EQ(saved.size(), 25u * 16u);
    fillscreen(screen, 1, 1, 25, 80, ' ', 0x00);
    restorescreen(screen, 3, 70, 27, 85, saved);
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        for (int col = 1; col <= SCREEN_COLS; ++col)
            EXPECT_EQ(screen.cell(row, col), row >= 3 && col >= 70 ? before.cell(row, col) : (Cell{' ', 0x00}))
                << row << "," << col;

    // A short buffer restores what it holds; an empty rectangle saves nothing.
    restorescreen(screen, 1, 1, 25, 80, std::span<const Cell>(saved).first(3));
    // Cells are taken row by row, so the three land in row 1, columns 1 to 3, and column 4 keeps
    // the wiped value.
    EXPECT_EQ(screen.cell(1, 3), saved[2]);
    EXPECT_EQ(screen.cell(1, 4), (Cell{' ', 0x00}));
    EXPECT_TRUE(savescreen(screen, 5, 5, 4, 9).empty());
}

TEST(Cursor, HidesShowsAndRemembersItsShape) {
    Screen screen;
    EXPECT_TRUE(cursor_visible(screen));
    cursoroff(screen);
    EXPECT_FALSE(cursor_visible(screen));
    // A start line of 32 is what marks the cursor as hidden; showing it again has to bring back
    // the earlier start line.
    EXPECT_EQ(screen.cursor.start, 32);
    cursoron(screen);
    EXPECT_EQ(screen.cursor.start, 6);
    EXPECT_EQ(screen.cursor.end, 7);

    // A shape other than the initial 6 to 7 proves that cursoron returns the remembered shape and
    // not a fixed one.
    setcursor(screen, 0, 7);
    cursoroff(screen);
    cursoron(screen);
    setcurpos(screen, 12, 34);
    int row = 0, col = 0, start = 0, end = 0;
    getcurpos(screen, row, col, start, end);
    EXPECT_EQ((std::array{row, col, start, end}), (std::array{12, 34, 0, 7}));
}

TEST(Cursor, MenusHideItAndPutItBackAsTheyFoundIt) {
    for (bool visible : {true, false}) {
        Screen screen;
        setcurpos(screen, 5, 6);
        if (!visible) cursoroff(screen);
        // Saving also hides the cursor, whether or not it was visible before.
        const SavedCursor saved = save_cursor(screen);
        EXPECT_EQ(saved.visible, visible);
        EXPECT_FALSE(cursor_visible(screen));
        // Stands for a routine run from a menu that moves the cursor and turns it on. Rehiding
        // undoes both but leaves the saved state usable for the final restore.
        setcurpos(screen, 20, 20);
        cursoron(screen);
        rehide_cursor(screen, saved);
        EXPECT_FALSE(cursor_visible(screen));
        EXPECT_EQ(screen.cursor.row, 5);
        setcurpos(screen, 20, 20);
        restore_cursor(screen, saved);
        // A cursor that was hidden at the start must stay hidden, even though cursoron ran in
        // between.
        EXPECT_EQ(cursor_visible(screen), visible);
        EXPECT_EQ(screen.cursor.row, 5);
        EXPECT_EQ(screen.cursor.col, 6);
    }
}

}  // namespace
}  // namespace ortolan::window
