// Windows that pop up over the screen and put back what lay under them;
// scrolling and scroll bars; the start-up screen and its way back.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/window/box.h"
#include "frontend/window/cursor.h"
#include "frontend/window/initial_video.h"
#include "frontend/window/scroll.h"
#include "frontend/window/video.h"
#include "tests/frontend/window/console_fixture.h"

namespace ortolan::window {
namespace {

// Opens, closes, scrolls and draws windows, then compares the whole video memory with a picture
// known to be right. Where windows close in reverse order, that picture is a copy of the screen
// taken before each one opened. Where they close in another order no such copy exists, so a second
// console with its own screen and window stack builds the expected picture from the windows that
// remain. The scrolling tests need no open window: they pass a hand-made WINDOW that only gives
// the rectangle. The last test wraps the others' concerns in one scope, whose end must restore the
// screen, the cursor and an empty window stack.
bool same_memory(const Screen& a, const Screen& b) {
    return std::equal(a.memory().begin(), a.memory().end(), b.memory().begin());
}

// A screen where every cell differs from its neighbours, characters and
// attributes alike, so that a misplaced cell cannot go unnoticed.
void fill_pattern(Screen& screen) {
    // Characters run from '!' (33) to 122, so all are printable; attributes pass 255 near the
    // bottom and wrap in the cast. Row 1, column 1 gets '!' + 4 = '%' with attribute 12. One
    // column on changes both values by 1, one row down changes them by 3 and 11.
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        for (int col = 1; col <= SCREEN_COLS; ++col)
            screen.put(
                row, col,
                Cell{static_cast<std::uint8_t>('!' + (row * 3 + col) % 90), static_cast<std::uint8_t>(row * 11 + col)});
}

using Windows = ConsoleTest;

TEST_F(Windows, NestedWindowsClosedInReverseOrderRestoreEveryCell) {
    fill_pattern(screen);
    std::vector<Screen> before;
    std::vector<WINDOW*> opened;
    struct Rect {
        int r1, c1, r2, c2, border;
    };
    // The windows overlap and use all three border styles, and the last one covers the whole
    // screen.
    for (const Rect& r :
         {Rect{2, 2, 20, 70, 1}, Rect{5, 10, 12, 40, 0}, Rect{8, 30, 24, 80, 2}, Rect{1, 1, 25, 80, 1}}) {
        // The copy must be taken before the window opens: before[i] holds the windows below it
        // with their text, which is what closing window i has to bring back.
        before.push_back(screen);
        opened.push_back(open_window(console, r.r1, r.c1, r.r2, r.c2, 1, 0x17, r.border, 0x1F));
        printstring(screen, r.r1 + 1, r.c1 + 1, "drawn inside");
    }
    EXPECT_EQ(windows.size(), 4u);
    // The test comes before the decrement, so the unsigned index runs 3, 2, 1, 0 and stops without
    // wrapping.
    for (std::size_t i = opened.size(); i-- > 0;) {
        EXPECT_EQ(close_window(console, opened[i]), nullptr);
        EXPECT_TRUE(same_memory(screen, before[i])) << "after closing window " << i;
    }
    EXPECT_EQ(windows.size(), 0u);
}

TEST_F(Windows, DrawnWithADoubleASingleOrNoFrame) {
    fillscreen(screen, 1, 1, 8, 30, '.', 0x07);
    // The border argument selects the frame: 0 is double, 1 single and 2 none.
    open_window(console, 1, 1, 3, 6, 1, 0x17, 0, 0x1F);
    open_window(console, 1, 8, 3, 13, 1, 0x17, 1, 0x1F);
    open_window(console, 1, 15, 3, 20, 1, 0x17, 2, 0x1F);
    // With 0 in place of the 1, the window is recorded but nothing is drawn, so the dots in rows 5
    // to 7 stay as they were.
    open_window(console, 5, 1, 7, 6, 0);  // saved only
    EXPECT_EQ(screen_text(screen), padded_screen({
                                       "╔════╗.┌────┐.      ..........",
                                       "║    ║.│    │.      ..........",
                                       "╚════╝.└────┘.      ..........",
                                       "..............................",
                                       "..............................",
                                       "..............................",
                                       "..............................",
                                       "..............................",
                                   }));
    // Without a frame, the window's own colour reaches the edge cells too, hence six 'i' in each
    // row. The window that was only saved leaves no trace in the colours either.
    EXPECT_EQ(attribute_map(screen, {{0x07, '.'}, {0x17, 'i'}, {0x1F, 'f'}}),
              padded_screen({"ffffff.ffffff.iiiiii", "fiiiif.fiiiif.iiiiii", "ffffff.ffffff.iiiiii"}, '.'));
}

TEST_F(Windows, NullStaleAndOutOfOrderClosesAreSafe) {
    fill_pattern(screen);
    const Screen original = screen;
    EXPECT_EQ(close_window(console, nullptr), nullptr);
    WINDOW* left = open_window(console, 2, 2, 6, 20, 1, 0x70, 1, 0x70);
    WINDOW* right = open_window(console, 2, 40, 6, 60, 1, 0x70, 1, 0x70);
    // Windows that do not overlap may be closed in either order.
    close_window(console, left);
    // The pointer is stale here, yet the call returns null and leaves the window on the right
    // open.
    EXPECT_EQ(close_window(console, left), nullptr);  // already closed: nothing happens
    close_window(console, right);
    EXPECT_TRUE(same_memory(screen, original));

    // These two share rows 5 to 9 and columns 5 to 9, so closing them all has to undo the overlap
    // as well.
    open_window(console, 3, 3, 9, 9, 1, 0x70, 1, 0x70);
    open_window(console, 5, 5, 12, 12, 1, 0x17, 0, 0x17);
    close_all_windows(console);
    EXPECT_TRUE(same_memory(screen, original));
    EXPECT_EQ(windows.size(), 0u);
}

// Three overlapping windows, each with its own text. A fresh console that
// opens only the windows still open (in the same order) shows what the
// screen must show after the others were closed.
struct Layer {
    // The one attribute serves for both the inside and the frame, so each cell's colour tells
    // which layer it belongs to.
    int r1, c1, r2, c2, attr;
    const char* text;
};
// All three meet in rows 10 to 12, columns 20 to 40, and each pair overlaps as well. Every closing
// order therefore uncovers cells that another window still holds.
constexpr Layer LAYERS[] = {
    {2, 2, 12, 40, 0x17, "first"}, {6, 20, 18, 60, 0x27, "second"}, {10, 5, 22, 50, 0x4F, "third"}};

// Writes the text on every row inside the frame, from r1 + 1 to r2 - 1. It must run while the new
// window is on top, because the text goes straight to the screen. The tests and their reference
// consoles share this function, so both draw the same layers.
WINDOW* open_layer(Console& console, const Layer& layer) {
    WINDOW* w = open_window(console, layer.r1, layer.c1, layer.r2, layer.c2, 1, layer.attr, 1, layer.attr);
    for (int r = layer.r1 + 1; r < layer.r2; ++r) printstring(console.screen, r, layer.c1 + 1, layer.text);
    return w;
}

// Builds the expected screen from nothing: the pattern, then the layers marked true, from the
// lowest up. For {true, false, true} it opens "first" and "third" only. No window is closed here,
// so the result does not depend on the closing code under test.
Screen with_layers_open(const std::vector<bool>& open) {
    Screen reference;
    fill_pattern(reference);
    TestTerminal terminal(reference);
    WindowStack windows;
    Console console(reference, terminal, windows);
    for (std::size_t i = 0; i < open.size(); ++i)
        if (open[i]) open_layer(console, LAYERS[i]);
    return reference;
}

TEST_F(Windows, OverlappingWindowsClosedInAnyOrderLeaveWhatTheOthersShow) {
    // std::next_permutation only visits all six orders if it starts from the sorted one.
    std::vector<std::size_t> order = {0, 1, 2};
    do {
        // Each round starts from the plain pattern, so a failure in one order does not carry over
        // into the next.
        fill_pattern(screen);
        std::vector<WINDOW*> opened;
        for (const Layer& layer : LAYERS) opened.push_back(open_layer(console, layer));
        std::vector<bool> open(3, true);
        for (std::size_t i : order) {
            close_window(console, opened[i]);
            open[i] = false;
            // The comparison follows every close, not just the last. In the order 1, 0, 2, the
            // first check expects "first" and "third" with the pattern showing where only "second"
            // had been.
            EXPECT_TRUE(same_memory(screen, with_layers_open(open)))
                << "closing " << order[0] << order[1] << order[2] << " at " << i;
        }
        EXPECT_EQ(windows.size(), 0u);
    } while (std::next_permutation(order.begin(), order.end()));
}

// Drawn beneath the second window, the text lies on the first window's
// layer: the windows above cover it until they close.
TEST_F(Windows, DrawnBeneathTheWindowsAbove) {
    fill_pattern(screen);
    WINDOW* first = open_layer(console, LAYERS[0]);
    WINDOW* second = open_layer(console, LAYERS[1]);
    WINDOW* third = open_layer(console, LAYERS[2]);
    // The rectangle is exactly the inside of the first window, so the fill replaces its text but
    // not its frame. The screen is a parameter so that the same drawing can go to the reference.
    const auto beneath = [](Screen& s) { fillscreen(s, 3, 3, 11, 39, 'x', 0x1E); };
    draw_beneath(console, first, [&] { beneath(screen); });

    Screen reference;
    fill_pattern(reference);
    TestTerminal reference_terminal(reference);
    WindowStack reference_windows;
    Console reference_console(reference, reference_terminal, reference_windows);
    // On the reference the fill is drawn before the other two windows open, so they cover it in
    // the ordinary way and no call to draw_beneath is needed.
    open_layer(reference_console, LAYERS[0]);
    beneath(reference);
    WINDOW* reference_second = open_layer(reference_console, LAYERS[1]);
    open_layer(reference_console, LAYERS[2]);
    EXPECT_TRUE(same_memory(screen, reference));

    // Closing the middle window uncovers part of the fill while the third still hides some of it.
    close_window(console, second);
    close_window(reference_console, reference_second);
    EXPECT_TRUE(same_memory(screen, reference));
    close_window(console, third);
    // This cell lay under the second window, and the fill has to appear there now that both upper
    // windows are gone.
    EXPECT_EQ(screen.cell(8, 30), (Cell{'x', 0x1E}));
    // The fill belongs to the first window's layer, so it must go with that window and not stay on
    // the pattern.
    close_window(console, first);
    Screen original;
    fill_pattern(original);
    EXPECT_TRUE(same_memory(screen, original));

    // Beneath no window (or one not open) is on top of everything.
    draw_beneath(console, nullptr, [&] { printone(screen, 1, 1, 'y'); });
    EXPECT_EQ(screen.cell(1, 1).ch, 'y');
}

TEST_F(Windows, WindowsReachingPastTheScreenRestoreWhatIsOnIt) {
    fill_pattern(screen);
    const Screen original = screen;
    WINDOW* w = open_window(console, 20, 70, 30, 90, 1, 0x70, 1, 0x70);
    // The saved area counts the cells off the screen too: rows 20 to 30 are 11 and columns 70 to
    // 90 are 21.
    EXPECT_EQ(w->videoarray.size(), 11u * 21u);
    EXPECT_EQ(screen.cell(20, 70).ch, SINGLE_BOX.top_left);
    // The frame's right and bottom sides are off the screen at column 90 and row 30, so the
    // screen's corner shows the window's blank inside.
    EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 0x70}));
    close_window(console, w);
    EXPECT_TRUE(same_memory(screen, original));
}

// A 4 x 5 window at rows 2..5, columns 2..6 holding rows "ABC", "DEF" inside
// its border (rows 3..4, columns 3..5).
struct ScrollCase {
    // A count larger than the area clears it: 5 rows up with only two inside leaves both blank. A
    // count of 0 moves nothing and clears nothing.
    int n;
    int dir;
    // With 0 the rows or columns left behind keep their old contents, so scrolling up by one shows
    // "DEF" twice. Any other value used here blanks them in that colour.
    int attr;
    std::vector<std::string> rows;  // rows 2..5, columns 2..6 afterwards
};

TEST_F(Windows, ScrollsTheInsideOrTheWholeWindow) {
    // The directions named WHOLE move the frame along with the text; the others keep within it.
    for (const ScrollCase& c : {
             ScrollCase{1, SCROLL_UP, 0, {"+---+", "|DEF|", "|DEF|", "+---+"}},
             ScrollCase{1, SCROLL_UP, 0x17, {"+---+", "|DEF|", "|   |", "+---+"}},
             ScrollCase{1, SCROLL_DOWN, 0x17, {"+---+", "|   |", "|ABC|", "+---+"}},
             ScrollCase{2, SCROLL_LEFT, 0x17, {"+---+", "|C  |", "|F  |", "+---+"}},
             ScrollCase{1, SCROLL_RIGHT, 0, {"+---+", "|AAB|", "|DDE|", "+---+"}},
             ScrollCase{5, SCROLL_UP, 0x17, {"+---+", "|   |", "|   |", "+---+"}},
             ScrollCase{0, SCROLL_DOWN, 0x17, {"+---+", "|ABC|", "|DEF|", "+---+"}},
             ScrollCase{1, SCROLL_WHOLE_UP, 0x17, {"|ABC|", "|DEF|", "+---+", "     "}},
             ScrollCase{1, SCROLL_WHOLE_DOWN, 0x17, {"     ", "+---+", "|ABC|", "|DEF|"}},
             ScrollCase{1, SCROLL_WHOLE_LEFT, 0x17, {"---+ ", "ABC| ", "DEF| ", "---+ "}},
             ScrollCase{1, SCROLL_WHOLE_RIGHT, 0x17, {" +---", " |ABC", " |DEF", " +---"}},
             ScrollCase{1, 8, 0x17, {"+---+", "|ABC|", "|DEF|", "+---+"}},  // no such direction
         }) {
        // Assigning a blank screen clears the last case's rows while keeping the fixture's own
        // Screen object.
        Screen fresh;
        screen = fresh;
        for (const auto& [row, text] : {std::pair{2, "+---+"}, {3, "|ABC|"}, {4, "|DEF|"}, {5, "+---+"}})
            printstring(screen, row, 2, text);
        // The window is never opened and its save buffer is empty, since scrolling only needs the
        // four edges.
        const WINDOW w{2, 2, 5, 6, {}};
        scroll_window(screen, &w, c.n, c.dir, c.attr);
        std::vector<std::string> rows;
        // Column 2 is index 1 of the row. Byte offsets match columns here because the text is
        // plain ASCII, unlike the line-drawing characters.
        for (int row = 2; row <= 5; ++row) rows.push_back(row_text(screen, row).substr(1, 5));
        EXPECT_EQ(rows, c.rows) << "n " << c.n << " dir " << c.dir << " attr " << c.attr;
        // Scrolling up by one empties row 4, the last inside the frame, and that row must also
        // take the new colour.
        if (c.attr != 0 && c.dir == SCROLL_UP && c.n == 1) {
            EXPECT_EQ(screen.cell(4, 3).attr, 0x17);
        }
        EXPECT_EQ(screen.cell(1, 1), Cell{});  // nothing outside the window moves
        EXPECT_EQ(screen.cell(6, 2), Cell{});
    }
}

TEST_F(Windows, ScrollBarsPutTheThumbInProportion) {
    // Track rows 3..10, thumb at 3 + pos * 7 / total; track columns 3..28,
    // thumb at 3 + pos * 25 / total.
    const WINDOW w{1, 1, 12, 30, {}};
    struct Case {
        int pos, total, thumb_row, thumb_col;
    };
    // Divisions round down: 5 of 10 gives row 3 + 35 / 10 = 6 and column 3 + 125 / 10 = 15. A
    // total of 0 puts the thumb at the start instead of dividing by it. Positions outside the
    // range are held to its ends, so 20 of 10 acts as 10 and -3 as 0.
    for (const Case& c : {Case{0, 0, 3, 3}, Case{0, 10, 3, 3}, Case{5, 10, 6, 15}, Case{10, 10, 10, 28},
                          Case{3, 4, 8, 21}, Case{20, 10, 10, 28}, Case{-3, 10, 3, 3}}) {
        Screen fresh;
        screen = fresh;
        vertical_bar(screen, &w, c.pos, c.total, 0x70);
        horizontal_bar(screen, &w, c.pos, c.total, 0x70);
        // 0 is no row or column of the track, so a missing thumb fails the comparison.
        int thumb_row = 0, thumb_col = 0;
        for (int row = 1; row <= 12; ++row)
            if (screen.cell(row, 30).ch == BAR_THUMB) thumb_row = row;
        for (int col = 1; col <= 30; ++col)
            if (screen.cell(12, col).ch == BAR_THUMB) thumb_col = col;
        EXPECT_EQ(thumb_row, c.thumb_row) << c.pos << "/" << c.total;
        EXPECT_EQ(thumb_col, c.thumb_col) << c.pos << "/" << c.total;
        EXPECT_EQ(screen.cell(2, 30).ch, ARROW_UP);
        EXPECT_EQ(screen.cell(11, 30).ch, ARROW_DOWN);
        EXPECT_EQ(screen.cell(12, 2).ch, ARROW_LEFT);
        EXPECT_EQ(screen.cell(12, 29).ch, ARROW_RIGHT);
        // The bars leave the window's corners alone; the arrows sit one cell in from them.
        EXPECT_EQ(screen.cell(1, 30), Cell{});
        EXPECT_EQ(screen.cell(12, 30), Cell{});
        // No case puts the thumb in row 5, so this checks the colour of the plain track.
        EXPECT_EQ(screen.cell(5, 30).attr, 0x70);
    }
}

TEST_F(Windows, TheInitialScreenComesBackOnEveryWayOut) {
    fill_pattern(screen);
    setcurpos(screen, 7, 9);
    setcursor(screen, 6, 7);
    const Screen original = screen;
    {
        // The object has to be named: its destructor does the restoring, and an unnamed one would
        // put the screen back at the end of this statement. Creating it also clears the screen and
        // hides the cursor.
        const InitialVideo initial = save_initial_video(console);
        EXPECT_EQ(screen_text(screen), padded_screen({}));
        EXPECT_FALSE(cursor_visible(screen));
        open_window(console, 5, 5, 10, 30, 1, 0x70, 1, 0x70);  // left open, as on a fatal error
        setcurpos(screen, 1, 1);
    }
    // Leaving the block ran the destructor, with no call to close the window or to put the cursor
    // back.
    EXPECT_TRUE(same_memory(screen, original));
    EXPECT_EQ(windows.size(), 0u);
    EXPECT_EQ(screen.cursor.row, 7);
    EXPECT_EQ(screen.cursor.col, 9);
    EXPECT_TRUE(cursor_visible(screen));
}

}  // namespace
}  // namespace ortolan::window
