#pragma once

#include "frontend/window/screen.h"
#include "frontend/window/window.h"

namespace ortolan::window {

// Directions of scroll_window: up, down, left, right on the window's inside
// (one cell within the border), and the same on the whole rectangle.
enum ScrollDirection {
    SCROLL_UP,
    SCROLL_DOWN,
    SCROLL_LEFT,
    SCROLL_RIGHT,
    SCROLL_WHOLE_UP,
    SCROLL_WHOLE_DOWN,
    SCROLL_WHOLE_LEFT,
    SCROLL_WHOLE_RIGHT,
};

// Moves the window's contents by n lines or columns in direction dir. If attr
// is non-zero the n lines or columns vacated are blanked in attr; otherwise
// they keep what they showed. n is taken between 0 and the area's extent.
void scroll_window(Screen& screen, const WINDOW* window, int n, int dir, int attr);

// A vertical scroll bar in the window's right border column: arrows one row
// inside the top and bottom, the track between them and the thumb at
// row1 + 2 + pos * (row2 - row1 - 4) / total (at the top when total is 0).
// pos is taken between 0 and total.
void vertical_bar(Screen& screen, const WINDOW* window, int pos, int total, int attr);

// The same along the window's bottom border row.
void horizontal_bar(Screen& screen, const WINDOW* window, int pos, int total, int attr);

}  // namespace ortolan::window
