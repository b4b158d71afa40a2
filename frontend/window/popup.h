#pragma once

#include <span>

#include "frontend/window/console.h"
#include "frontend/window/menu.h"

namespace ortolan::window {

// A menu opened from within a menu entry's routine: a framed window in
// menu_att from row top, centred on column centre, four columns wider than
// its longest entry, one entry a row. Keys as in the pull-down menus (Left
// and Right do nothing); returns when the user presses Esc.
void popup(Console& console, std::span<const MENU> entries, int top, int centre);

}  // namespace ortolan::window
