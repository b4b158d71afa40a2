#pragma once

#include <string_view>

#include "frontend/window/console.h"

namespace ortolan::window {

// The message of a disk or device error code 0..12 ("Drive not ready", ...);
// a code outside the table reads as "General failure".
std::string_view device_error_text(int code);

// Asks what to do about a disk or device error: its message in a dialog
// centred on (13, 40) with the buttons "Ignore the error", "Retry the
// operation" and "Abort the program". Returns 'I', 'R' or 'A'.
int error_handler(Console& console, int code);

}  // namespace ortolan::window
