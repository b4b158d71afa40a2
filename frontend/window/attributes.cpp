/*
 * Translates attribute bytes into the renditions a backend can show, once for colour and once for
 * monochrome.
 */
#include "frontend/window/attributes.h"

namespace ortolan::window {

TextStyle colour_style(std::uint8_t attr) {
    TextStyle style;
    style.foreground = foreground(attr);
    style.background = background(attr);
    style.bright = (attr & 0x08) != 0;
    style.blink = blinks(attr);
    return style;
}

TextStyle monochrome_style(std::uint8_t attr) {
    TextStyle style;
    // Bit 3 is left out, so 0x09 still counts as blue and comes out underlined and bright.
    const int fg = attr & 0x07;
    const int bg = background(attr);
    style.bright = (attr & 0x08) != 0;
    style.blink = blinks(attr);
    if (bg == BLACK) {
        style.invisible = fg == BLACK;
        style.underline = fg == BLUE;
    } else {
        style.reverse = fg == BLACK;
    }
    return style;
}

}  // namespace ortolan::window
