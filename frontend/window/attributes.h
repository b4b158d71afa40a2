#pragma once

#include <cstdint>

namespace ortolan::window {

// The attribute byte of a cell: foreground colour in bits 0..3 (bit 3 the
// intensity), background colour in bits 4..6, blink in bit 7. Colours are
// numbered as on the PC: 0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 brown, 7 light grey; 8 to 15 their bright forms.
enum Colour : std::uint8_t {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHT_GREY,
    DARK_GREY,
    LIGHT_BLUE,
    LIGHT_GREEN,
    LIGHT_CYAN,
    LIGHT_RED,
    LIGHT_MAGENTA,
    YELLOW,
    WHITE,
};

inline constexpr std::uint8_t BLINK_BIT = 0x80;

constexpr std::uint8_t make_attr(int foreground, int background, bool blink = false) {
    return static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4) | (blink ? BLINK_BIT : 0));
}
constexpr int foreground(std::uint8_t attr) { return attr & 0x0F; }
constexpr int background(std::uint8_t attr) { return (attr >> 4) & 0x07; }
constexpr bool blinks(std::uint8_t attr) { return (attr & BLINK_BIT) != 0; }

// How a backend renders an attribute byte. In colour, the two colours with
// bold standing for intensity where a terminal has only eight colours. On a
// monochrome display there are no colours, only these renditions.
struct TextStyle {
    int foreground = LIGHT_GREY;  // colour numbers as above (colour rendering only)
    int background = BLACK;
    bool bright = false;
    bool blink = false;
    bool reverse = false;    // monochrome: dark text on a lit background
    bool underline = false;  // monochrome: foreground blue on black
    bool invisible = false;  // monochrome: black on black
};

// The colour rendering of an attribute.
TextStyle colour_style(std::uint8_t attr);

// The monochrome rendering, after the monochrome adapter: black on black
// shows nothing, blue on black is underlined, a black foreground on any
// other background is shown reversed (so that the colour set's dark-on-light
// menus stay legible), everything else is normal text; the intensity bit
// brightens and bit 7 blinks.
TextStyle monochrome_style(std::uint8_t attr);

}  // namespace ortolan::window
