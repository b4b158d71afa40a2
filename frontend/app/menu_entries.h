#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/estimator_descriptions.h"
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

// The entry of a population estimator in the estimator menus, as the
// engine's table of estimators describes it (its label and hot character;
// estimator_descriptions.h holds data only, so nothing of the engine is
// linked). The code must be one of the table's.
constexpr Entry estimator_entry(std::string_view code, Routine routine, Routine help) {
    const EstimatorDescription& d = describeCode(code);
    return {d.menuLabel, d.menuHotkey, routine, help};
}

// What the front end writes on a card for the estimator of `code`
// (" DARROCH"): a word that holds the code.
constexpr std::string_view estimator_word(std::string_view code) { return describeCode(code).cardWord; }

// The window library's menu entries for a table, bound to the state.
std::vector<window::MENU> make_menu(FrontEnd& app, std::span<const Entry> entries);

// Runs a pop-up of entries from row top, centred on column centre, until Esc.
void run_popup(FrontEnd& app, std::span<const Entry> entries, int top, int centre);

}  // namespace ortolan::app
