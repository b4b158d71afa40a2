/*
 * Turns a device error code into a message and lets dialog_menu ask the user how to go on.
 */
#include "frontend/window/error_handler.h"

#include <array>
#include <string>
#include <vector>

#include "frontend/window/dialog.h"

namespace ortolan::window {

namespace {

// Indexed by error code, so the order matters; the last text also serves every code outside 0..12.
constexpr std::array<std::string_view, 13> MESSAGES = {
    "Attempt to write to a write-protected disk",
    "Unknown unit",
    "Drive not ready",
    "Unknown command",
    "CRC error in data",
    "Bad drive-request structure length",
    "Seek error",
    "Unknown media type",
    "Sector not found",
    "Printer out of paper",
    "Write fault",
    "Read fault",
    "General failure",
};

}  // namespace

std::string_view device_error_text(int code) {
    if (code < 0 || code >= static_cast<int>(MESSAGES.size())) return MESSAGES.back();
    return MESSAGES[static_cast<std::size_t>(code)];
}

int error_handler(Console& console, int code) {
    // No button has a routine, so dialog_menu returns the hot character at index 0: 'I', 'R' or
    // 'A'.
    const std::vector<MENU> buttons = {
        MENU{"Ignore the error", 0, {}, {}},
        MENU{"Retry the operation", 0, {}, {}},
        MENU{"Abort the program", 0, {}, {}},
    };
    return dialog_menu(console, 13, 40, buttons, {std::string(device_error_text(code))});
}

}  // namespace ortolan::window
