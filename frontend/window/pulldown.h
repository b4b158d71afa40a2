#pragma once

#include <span>

#include "frontend/window/console.h"
#include "frontend/window/menu.h"

namespace ortolan::window {

// Draws the menu bar on row: the row in menu_att, the headings from column
// 3 on, two blanks apart, hot characters in menu_hotkey. Nothing is drawn if
// this very table is the one drawn last.
void pulldown_bar(Console& console, std::span<const MENU_HEAD> heads, int row);

// The menu loop. Draws the bar and takes first_key (0: waits for a key). F1
// runs bar_help, if given, and returns 0. An Alt+letter key of a heading's
// hot character opens that heading's menu, also from within an open menu;
// Left and Right move to the neighbouring menus (with wrap-round), Esc
// closes the menu and returns 0. Any other key, or an Alt+letter that no
// heading has, is returned as it is.
int pulldown(Console& console, std::span<const MENU_HEAD> heads, int row, int first_key, const Action& bar_help);

}  // namespace ortolan::window
