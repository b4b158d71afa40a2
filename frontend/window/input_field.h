#pragma once

#include <cstdint>
#include <string>

#include "frontend/window/console.h"

namespace ortolan::window {

// Edits a text field of width characters at (row, col), drawn in the
// attribute already on the screen. The text is shown left-aligned and blank
// padded; Backspace removes the last character, a character 32..127 is
// appended while the text is shorter than the width, Home empties the text;
// any other key ends the edit and is returned, the text keeping what was
// typed. The field never holds more than width characters: a longer text is
// cut to the width when editing starts. In display-only mode the field is
// only shown and 0 returned.
int inputstring(Console& console, int display_only, int row, int col, int width, std::string& text);

// Edits an unsigned number of width digits at (row, col): 0 shows as a blank
// field, a number too wide for it as a field of "*". Backspace drops the
// last digit, Home sets 0, a digit is appended while the field has room and
// the value stays within 32 bits; any other key is returned. In
// display-only mode the field is only shown and 0 returned.
int inputnumber(Console& console, int display_only, int row, int col, int width, std::uint32_t& value);

// What inputnumber shows for a value in a field of the given width.
std::string number_field(std::uint32_t value, int width);

}  // namespace ortolan::window
