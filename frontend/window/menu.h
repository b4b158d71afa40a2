#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ortolan::window {

// A routine without arguments that a menu entry or button runs.
using Action = std::function<void()>;

// One menu entry or one dialog button.
struct MENU {
    std::string string;   // the text shown
    std::int16_t hotkey;  // index into string of the hot character
    Action function;      // run when the entry is chosen; may be empty
    Action help;          // run when F1 is pressed on the entry; may be empty
};

// One heading of the menu bar and its menu of number entries from mptr.
struct MENU_HEAD {
    std::string heading;
    std::int16_t hotkey;
    int number;
    const MENU* mptr;
};

// The hot character of a text, or 0 when the index lies outside it.
inline int hot_char(const std::string& text, int hotkey) {
    return hotkey >= 0 && hotkey < static_cast<int>(text.size())
               ? static_cast<unsigned char>(text[static_cast<std::size_t>(hotkey)])
               : 0;
}

}  // namespace ortolan::window
