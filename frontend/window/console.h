#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/window/cursor.h"
#include "frontend/window/menu.h"
#include "frontend/window/screen.h"
#include "frontend/window/terminal.h"

namespace ortolan::window {

class WindowStack;

// What the menu bar keeps between calls: the heading table last drawn, the
// column at which each heading starts and the headings' hot characters in
// upper case.
struct MenuBarState {
    const MENU_HEAD* table = nullptr;
    std::size_t count = 0;
    std::vector<int> columns;
    std::string hot;
    SavedCursor cursor;
};

// Everything the library works with: the screen buffer, the terminal that
// shows it and supplies keys, the open windows, the three menu attributes
// (the front end may set them before the first menu is drawn) and the menu
// bar's state. The program builds one; each test builds its own.
struct Console {
    Console(Screen& s, Terminal& t, WindowStack& w) : screen(s), terminal(t), windows(w) {}

    Screen& screen;
    Terminal& terminal;
    WindowStack& windows;
    std::uint16_t menu_att = 0x70;
    std::uint16_t menu_hotkey = 0x7F;
    std::uint16_t menu_highlight = 0x07;
    MenuBarState bar;
};

// Waits for a key (the backend shows the screen first).
inline int waitkey(Console& console) { return console.terminal.waitkey(); }

}  // namespace ortolan::window
