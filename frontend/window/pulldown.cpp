/*
 * Draws a bar of headings and runs the menus that hang from it. pulldown_bar lays out the bar and
 * records each heading's column and hot character in console.bar; pulldown uses that record to
 * turn a key into a heading index, so the bar call has to come first. run_menu then shows one menu
 * at a time and returns the key that left it, from which pulldown picks the next menu or stops.
 */
#include "frontend/window/pulldown.h"

#include <algorithm>

#include "frontend/window/box.h"
#include "frontend/window/cursor.h"
#include "frontend/window/hotstring.h"
#include "frontend/window/keys.h"
#include "frontend/window/menu_loop.h"
#include "frontend/window/video.h"
#include "frontend/window/window.h"

namespace ortolan::window {

namespace {

std::span<const MENU> entries_of(const MENU_HEAD& head) {
    // A heading without a table gives an empty span; its menu still opens, as a frame with no
    // entries.
    if (head.mptr == nullptr || head.number <= 0) return {};
    return {head.mptr, static_cast<std::size_t>(head.number)};
}

// The heading whose hot character is the letter of an Alt+letter key.
std::size_t heading_of(const Console& console, int key) {
    const int letter = alt_letter(key);
    // hot holds one byte per heading in table order, so the position found is also the index into
    // heads and columns. If two headings share a letter, the first is found.
    return letter == 0 ? std::string::npos : console.bar.hot.find(static_cast<char>(letter));
}

// Opens the menu of one heading (c its column on the bar row r) and runs it
// until Esc, Left, Right or the Alt+letter of a heading, which it returns
// after closing the menu. The
// frame hangs below the bar; two vertical lines on the bar, joined to the
// frame's top, tie the heading to its menu.
int run_menu(Console& console, const MENU_HEAD& head, int r, int c, const SavedCursor& cursor) {
    Screen& screen = console.screen;
    const std::span<const MENU> entries = entries_of(head);
    const int number = static_cast<int>(entries.size());
    const int heading_length = static_cast<int>(head.heading.size());
    const int L = std::max(heading_length, longest_entry(entries));

    // The window begins on the bar row, one row above the frame, so that the two lines drawn on
    // the bar lie within its rectangle. With r = 1 and 3 entries the window covers rows 1 to 6,
    // the frame 2 to 6 and the entries 3 to 5.
    WINDOW* menu = open_window(console, r, c - 2, r + number + 2, c + L + 1, 0);
    draw_window(screen, r + 1, c - 2, r + number + 2, c + L + 1, console.menu_att, 1, console.menu_att);
    for (int col : {c - 1, c + heading_length}) {
        fillone(screen, r, col, SINGLE_BOX.vertical, console.menu_att);
        fillone(screen, r + 1, col, JUNCTION_UP, console.menu_att);
    }
    for (int i = 0; i < number; ++i) {
        const MENU& entry = entries[static_cast<std::size_t>(i)];
        hotstring(screen, r + 2 + i, c, entry.hotkey, console.menu_hotkey, entry.string);
    }

    // Enter reaches this test already changed into a hot character, so choosing an entry does not
    // by itself close the menu.
    const auto leaves = [&console](int key) {
        return key == keys::left || key == keys::right || heading_of(console, key) != std::string::npos;
    };
    const int key = menu_loop(console, entries, MenuPlace{r + 2, c - 1, c + L}, cursor, leaves);
    close_window(console, menu);
    return key;
}

}  // namespace

void pulldown_bar(Console& console, std::span<const MENU_HEAD> heads, int row) {
    MenuBarState& bar = console.bar;
    bar.cursor = save_cursor(console.screen);
    // The table is recognised by its address and length, not its contents, so a heading changed in
    // place does not cause a redraw.
    if (bar.table != heads.data() || bar.count != heads.size()) {
        fillscreen(console.screen, row, 1, row, SCREEN_COLS, ' ', console.menu_att);
        bar.columns.clear();
        bar.hot.clear();
        // Column 3 leaves room for the first menu's frame, which starts two columns to the left of
        // its heading. After a heading of 4 characters the next one starts at 3 + 4 + 2 = 9.
        int col = 3;
        for (const MENU_HEAD& head : heads) {
            bar.columns.push_back(col);
            // A byte is added even for a heading without a hot character, which keeps hot in step
            // with columns.
            bar.hot += static_cast<char>(upper(hot_char(head.heading, head.hotkey)));
            hotstring(console.screen, row, col, head.hotkey, console.menu_hotkey, head.heading);
            col += static_cast<int>(head.heading.size()) + 2;
        }
        bar.table = heads.data();
        bar.count = heads.size();
    }
    restore_cursor(console.screen, bar.cursor);
}

int pulldown(Console& console, std::span<const MENU_HEAD> heads, int row, int first_key, const Action& bar_help) {
    pulldown_bar(console, heads, row);
    const int key = first_key != 0 ? first_key : waitkey(console);
    if (bar_help && key == keys::f1) {
        const SavedCursor cursor = save_cursor(console.screen);
        bar_help();
        restore_cursor(console.screen, cursor);
        return 0;
    }
    const std::size_t found = heading_of(console, key);
    // Past this point a heading was found, so count is at least 1 and the remainders below are
    // defined.
    if (found == std::string::npos) return key;

    const SavedCursor cursor = save_cursor(console.screen);
    const std::size_t count = heads.size();
    std::size_t i = found;
    for (;;) {
        // Besides Esc, Left and Right, run_menu returns only keys that heading_of finds, so the
        // last branch below gets a valid index.
        const int left_by = run_menu(console, heads[i], row, console.bar.columns[i], cursor);
        if (left_by == keys::esc) break;
        if (left_by == keys::right)
            i = (i + 1) % count;
        else if (left_by == keys::left)
            i = (i + count - 1) % count;
        else
            i = heading_of(console, left_by);
    }
    restore_cursor(console.screen, cursor);
    return 0;
}

}  // namespace ortolan::window
