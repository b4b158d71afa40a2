/*
 * Draws frames straight into the screen buffer, one cell at a time, leaving the inside untouched.
 */
#include "frontend/window/box.h"

namespace ortolan::window {

// Edges first, corners last, so that the corners win on a narrow box.
void drawbox(Screen& screen, int r1, int c1, int r2, int c2, int single, int attr) {
    const BoxChars& box = single != 0 ? SINGLE_BOX : DOUBLE_BOX;
    const auto a = static_cast<std::uint8_t>(attr);
    // The loops stop short of the corners; with c2 = c1 + 1 this one draws nothing and the corners
    // alone form the top and bottom.
    for (int col = c1 + 1; col < c2; ++col) {
        screen.put(r1, col, Cell{box.horizontal, a});
        screen.put(r2, col, Cell{box.horizontal, a});
    }
    for (int row = r1 + 1; row < r2; ++row) {
        screen.put(row, c1, Cell{box.vertical, a});
        screen.put(row, c2, Cell{box.vertical, a});
    }
    screen.put(r1, c1, Cell{box.top_left, a});
    screen.put(r1, c2, Cell{box.top_right, a});
    screen.put(r2, c1, Cell{box.bottom_left, a});
    screen.put(r2, c2, Cell{box.bottom_right, a});
}

}  // namespace ortolan::window
