#pragma once

#include <functional>
#include <span>

#include "frontend/window/console.h"
#include "frontend/window/cursor.h"
#include "frontend/window/menu.h"

namespace ortolan::window {

// Where a drawn menu lies: its first entry's row and the columns that the
// highlight bar covers.
struct MenuPlace {
    int first_row;
    int highlight_c1;
    int highlight_c2;
};

// The key loop shared by the pull-down and pop-up menus, on a menu already
// drawn. The highlight starts on the first entry. F1 runs the entry's help
// and waits again; Enter stands for the entry's hot character; a character
// 32..127 runs every entry whose hot character it is (without regard to
// case) and the menu stays as it was; Up and Down move the highlight with
// wrap-round. Esc ends the loop, and so does every other key for which
// leaves is true; the rest are ignored. Returns the key that ended it.
int menu_loop(Console& console, std::span<const MENU> entries, const MenuPlace& place, const SavedCursor& cursor,
              const std::function<bool(int)>& leaves);

// The length of the longest entry text (0 for none).
int longest_entry(std::span<const MENU> entries);

}  // namespace ortolan::window
