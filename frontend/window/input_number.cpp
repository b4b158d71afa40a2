#include "frontend/window/input_field.h"

#include <algorithm>
#include <limits>

#include "frontend/window/cursor.h"
#include "frontend/window/keys.h"
#include "frontend/window/video.h"

namespace ortolan::window {

std::string number_field(std::uint32_t value, int width) {
    const auto room = static_cast<std::size_t>(std::max(width, 0));
    if (value == 0) return std::string(room, ' ');
    const std::string digits = std::to_string(value);
    if (digits.size() > room) return std::string(room, '*');
    return std::string(room - digits.size(), ' ') + digits;
}

// A digit goes in only while the field still begins with a blank, that is,
// while there is room for one more; a value of 0 shows blank, so typing 0
// into an empty field leaves it empty.
int inputnumber(Console& console, int display_only, int row, int col, int width, std::uint32_t& value) {
    Screen& screen = console.screen;
    constexpr std::uint32_t LARGEST = std::numeric_limits<std::uint32_t>::max();
    for (;;) {
        const std::string shown = number_field(value, width);
        setcurpos(screen, row, col);
        printstring(screen, row, col, shown);
        if (display_only != 0) return 0;

        setcurpos(screen, row, col + std::max(width - 1, 0));
        cursoron(screen);
        const int key = waitkey(console);
        cursoroff(screen);

        if (key == keys::backspace) {
            value /= 10;
        } else if (key == keys::home) {
            value = 0;
        } else if (key >= '0' && key <= '9') {
            const auto digit = static_cast<std::uint32_t>(key - '0');
            const bool room = !shown.empty() && shown.front() == ' ';
            if (room && value <= (LARGEST - digit) / 10) value = value * 10 + digit;
        } else {
            return key;
        }
    }
}

}  // namespace ortolan::window
