#include "frontend/window/screen.h"

namespace ortolan::window {

// A cleared screen: blanks in light grey on black, as a text mode starts.
Screen::Screen() {
    for (std::size_t i = 0; i < memory_.size(); i += 2) {
        memory_[i] = ' ';
        memory_[i + 1] = NORMAL_ATTR;
    }
}

// Reads one cell; outside the screen a blank in the normal attribute.
Cell Screen::cell(int row, int col) const {
    if (!contains(row, col)) return Cell{};
    const std::size_t at = offset(row, col);
    return Cell{memory_[at], memory_[at + 1]};
}

// Writes one cell; outside the screen nothing happens.
void Screen::put(int row, int col, Cell cell) {
    if (!contains(row, col)) return;
    const std::size_t at = offset(row, col);
    memory_[at] = cell.ch;
    memory_[at + 1] = cell.attr;
}

// Writes the character of a cell and keeps its attribute.
void Screen::put_char(int row, int col, std::uint8_t ch) {
    if (contains(row, col)) memory_[offset(row, col)] = ch;
}

// Writes the attribute of a cell and keeps its character.
void Screen::put_attr(int row, int col, std::uint8_t attr) {
    if (contains(row, col)) memory_[offset(row, col) + 1] = attr;
}

}  // namespace ortolan::window
