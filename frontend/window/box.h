#pragma once

#include <cstdint>

#include "frontend/window/screen.h"

namespace ortolan::window {

// Frame and scroll-bar characters of code page 437.
struct BoxChars {
    std::uint8_t top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
};
inline constexpr BoxChars SINGLE_BOX{218, 196, 191, 179, 192, 217};
inline constexpr BoxChars DOUBLE_BOX{201, 205, 187, 186, 200, 188};
inline constexpr std::uint8_t JUNCTION_UP = 193;  // a horizontal line joined from above
inline constexpr std::uint8_t ARROW_UP = 24;
inline constexpr std::uint8_t ARROW_DOWN = 25;
inline constexpr std::uint8_t ARROW_RIGHT = 26;
inline constexpr std::uint8_t ARROW_LEFT = 27;
inline constexpr std::uint8_t BAR_TRACK = 177;
inline constexpr std::uint8_t BAR_THUMB = 176;

// Draws a frame on the rectangle's edge, characters and attribute: single
// line when single is non-zero, double line otherwise. Meant for at least
// three rows and two columns; a smaller rectangle gets whatever edges fit.
void drawbox(Screen& screen, int r1, int c1, int r2, int c2, int single, int attr);

}  // namespace ortolan::window
