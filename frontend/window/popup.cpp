/*
 * Shows a list of entries in a framed window of its own and hands the keys to menu_loop, then
 * closes the window and puts back the cursor saved at the start.
 */
#include "frontend/window/popup.h"

#include "frontend/window/cursor.h"
#include "frontend/window/hotstring.h"
#include "frontend/window/menu_loop.h"
#include "frontend/window/window.h"

namespace ortolan::window {

void popup(Console& console, std::span<const MENU> entries, int top, int centre) {
    const SavedCursor cursor = save_cursor(console.screen);
    const int count = static_cast<int>(entries.size());
    // The 4 extra columns are a border and a blank on each side. With a longest entry of 10 and
    // centre 40, W is 14, the frame spans 33 to 46 and the text 35 to 44.
    const int W = longest_entry(entries) + 4;
    const int left = centre - W / 2;
    const int right = left + W - 1;

    WINDOW* window = open_window(console, top, left, top + count + 1, right, 1, console.menu_att, 1, console.menu_att);
    for (int i = 0; i < count; ++i) {
        const MENU& entry = entries[static_cast<std::size_t>(i)];
        hotstring(console.screen, top + 1 + i, left + 2, entry.hotkey, console.menu_hotkey, entry.string);
    }
    // With no leaves function, Esc alone ends the loop.
    menu_loop(console, entries, MenuPlace{top + 1, left + 1, right - 1}, cursor, {});
    close_window(console, window);
    restore_cursor(console.screen, cursor);
}

}  // namespace ortolan::window
