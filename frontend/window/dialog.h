#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/window/console.h"
#include "frontend/window/menu.h"

namespace ortolan::window {

// A modal question: the text lines centred in a framed window centred on
// (row, col), and a row of framed buttons under them, the selected one in a
// double frame. Left and Right move the selection, Enter chooses it, and a
// button's hot character (either case) chooses the first button that has it;
// every other key, Esc included, is ignored. The window is closed before the
// chosen button's routine runs. Returns 0 if that button had a routine,
// otherwise its hot character in upper case. A dialog without buttons is
// closed by any key and returns 0.
int dialog_menu(Console& console, int row, int col, std::span<const MENU> buttons,
                const std::vector<std::string>& lines);

// The two button sets of the front end: "OK", and "Yes", "No", "Cancel".
std::vector<MENU> ok_button();
std::vector<MENU> yes_no_cancel_buttons();

// A message with the single button "OK", centred on (13, 40).
int display_error(Console& console, std::string_view message);

// A one-line question with "Yes", "No", "Cancel" centred on (13, 40):
// returns 'Y', 'N' or 'C'.
int yes_no_cancel(Console& console, std::string_view question);

}  // namespace ortolan::window
