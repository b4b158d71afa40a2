#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "frontend/app/front_end.h"
#include "frontend/window/menu.h"

namespace ortolan::app {

// A routine of a menu entry or of its help.
using Routine = void (*)(FrontEnd&);

// One entry of a menu table: its text, the index of its hot character, the
// routine it runs and the routine of its help.
struct Entry {
    std::string_view text;
    int hot;
    Routine routine;
    Routine help;
};

// The window library's menu entries for a table, bound to the state.
std::vector<window::MENU> make_menu(FrontEnd& app, std::span<const Entry> entries);

// Runs a pop-up of entries from row top, centred on column centre, until Esc.
void run_popup(FrontEnd& app, std::span<const Entry> entries, int top, int centre);

}  // namespace ortolan::app
