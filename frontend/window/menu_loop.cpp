/*
 * Runs a menu that is already on the screen until a key leaves it. Each turn of the loop saves the
 * cells under the highlight, recolours them, waits for a key and puts the cells back before acting
 * on it. The position lives in the call alone, so nothing is remembered between two openings of a
 * menu.
 */
#include "frontend/window/menu_loop.h"

#include <algorithm>

#include "frontend/window/keys.h"
#include "frontend/window/video.h"

namespace ortolan::window {

namespace {

// Runs the routine of every entry whose hot character is the key; a routine
// may leave the cursor anywhere, so it goes back afterwards.
void run_entries(Console& console, std::span<const MENU> entries, int key, const SavedCursor& cursor) {
    for (const MENU& entry : entries) {
        // There is no break after a match, so entries that share a hot character all run, in table
        // order.
        if (upper(hot_char(entry.string, entry.hotkey)) != upper(key) || !entry.function) continue;
        entry.function();
        rehide_cursor(console.screen, cursor);
    }
}

}  // namespace

int menu_loop(Console& console, std::span<const MENU> entries, const MenuPlace& place, const SavedCursor& cursor,
              const std::function<bool(int)>& leaves) {
    Screen& screen = console.screen;
    const int count = static_cast<int>(entries.size());
    int h = 0;
    for (;;) {
        // An empty menu has no entry to highlight, help or choose.
        const int row = place.first_row + h;
        std::vector<Cell> under;
        if (count > 0) {
            under = savescreen(screen, row, place.highlight_c1, row, place.highlight_c2);
            setattrib(screen, row, place.highlight_c1, row, place.highlight_c2, console.menu_highlight);
        }
        int key = waitkey(console);
        while (key == keys::f1 && count > 0) {
            if (const MENU& entry = entries[static_cast<std::size_t>(h)]; entry.help) {
                entry.help();
                rehide_cursor(screen, cursor);
            }
            key = waitkey(console);
        }
        if (key == keys::enter && count > 0) {
            const MENU& entry = entries[static_cast<std::size_t>(h)];
            // From here Enter is an ordinary character: it passes the leaves test and run_entries
            // like a typed one, and so also runs other entries with the same hot character.
            key = hot_char(entry.string, entry.hotkey);
        }
        // The bar comes off before any routine runs or the loop returns, while row still names the
        // highlighted line.
        if (count > 0) restorescreen(screen, row, place.highlight_c1, row, place.highlight_c2, under);

        if (key == keys::esc || (leaves && leaves(key))) return key;
        if (is_text_key(key)) {
            run_entries(console, entries, key, cursor);
        } else if (key == keys::up && count > 0) {
            // Adding count first keeps the remainder from going negative: with 3 entries, Up from
            // 0 gives (0 + 3 - 1) % 3 = 2.
            h = (h + count - 1) % count;
        } else if (key == keys::down && count > 0) {
            h = (h + 1) % count;
        }
    }
}

int longest_entry(std::span<const MENU> entries) {
    std::size_t longest = 0;
    for (const MENU& entry : entries) longest = std::max(longest, entry.string.size());
    return static_cast<int>(longest);
}

}  // namespace ortolan::window
