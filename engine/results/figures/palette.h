#pragma once

#include <array>

namespace ortolan::figures {

// Colour map 0 of every figure. The hues are those of a palette chosen to
// stay apart for readers with colour-vision deficiencies; they also differ
// in lightness, and every series has its own line style and marker too, so
// that a figure printed in grey still reads.
struct Rgb {
    int r, g, b;
};

enum Colour : int {
    PAPER = 0,       // background
    INK = 1,         // axes, labels, outlines
    BLUE = 2,        // dark
    VERMILLION = 3,  // medium
    GREEN = 4,       // medium
    ORANGE = 5,      // light
    GREY = 6,
    LIGHT_GREY = 7,
    SKY = 8,  // light
};

constexpr std::array<Rgb, 9> PALETTE = {{
    {255, 255, 255},
    {0, 0, 0},
    {0, 114, 178},
    {213, 94, 0},
    {0, 158, 115},
    {230, 159, 0},
    {110, 110, 110},
    {215, 215, 215},
    {86, 180, 233},
}};

// PLplot's predefined line styles: 1 solid, 2 short dashes, 3 long dashes,
// 4 long dashes with short gaps.
enum LineStyle : int { SOLID = 1, SHORT_DASH = 2, LONG_DASH = 3, DASH_DOT = 4 };

enum class Marker { CIRCLE, SQUARE, TRIANGLE, DIAMOND };

// How one series of a figure is told apart from the others.
struct SeriesStyle {
    Colour colour;
    LineStyle line;
    Marker marker;
    bool filled;
};

constexpr std::array<SeriesStyle, 4> SERIES_STYLES = {{
    {BLUE, SOLID, Marker::CIRCLE, true},
    {VERMILLION, LONG_DASH, Marker::SQUARE, false},
    {GREEN, SHORT_DASH, Marker::TRIANGLE, true},
    {INK, DASH_DOT, Marker::DIAMOND, false},
}};

}  // namespace ortolan::figures
