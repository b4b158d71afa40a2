// How attribute bytes are rendered in colour and on a monochrome display.
#include <gtest/gtest.h>

#include "frontend/window/attributes.h"

namespace ortolan::window {
namespace {

// Checks how an attribute byte packs two colours and a blink flag, and what style it gives in
// colour and in monochrome. The foreground takes the low four bits, the background the next three
// and blink the top one, so blinking yellow on red is 0x80 + 0x40 + 0x0E = 0xCE.
TEST(Attributes, TheByteHoldsForegroundBackgroundAndBlink) {
    EXPECT_EQ(make_attr(YELLOW, RED, true), 0xCE);  // the error windows' attribute
    EXPECT_EQ(make_attr(BLUE, CYAN), 0x31);
    EXPECT_EQ(foreground(0xCE), YELLOW);
    EXPECT_EQ(background(0xCE), RED);
    EXPECT_TRUE(blinks(0xCE));
    const TextStyle style = colour_style(0x1E);
    EXPECT_EQ(style.foreground, YELLOW);
    EXPECT_EQ(style.background, BLUE);
    EXPECT_TRUE(style.bright);
    EXPECT_FALSE(style.blink);
}

TEST(Attributes, MonochromeRenditions) {
    struct Case {
        std::uint8_t attr;
        bool reverse, underline, invisible, bright, blink;
    };
    // The rows follow one pattern. With the low three foreground bits clear, a background other
    // than black gives reverse and a black one gives invisible; a foreground of 1 on black gives
    // underline. Bits 0x08 and 0x80 add bright and blink independently.
    for (const Case& c : {
             Case{0x07, false, false, false, false, false},  // normal
             Case{0x0F, false, false, false, true, false},   // bright
             Case{0x70, true, false, false, false, false},   // the monochrome menus
             Case{0x7F, false, false, false, true, false},   // their hot letters stand out
             Case{0x30, true, false, false, false, false},   // help windows, dark on cyan
             Case{0x01, false, true, false, false, false},   // underline
             Case{0x09, false, true, false, true, false},
             Case{0x00, false, false, true, false, false},  // black on black
             Case{0x08, false, false, true, true, false},
             Case{0xF0, true, false, false, false, true},
             Case{0xCE, false, false, false, true, true},
             Case{0x1E, false, false, false, true, false},
         }) {
        const TextStyle style = monochrome_style(c.attr);
        // The conversion to int makes a failure print a number, since a std::uint8_t would be
        // streamed as a character.
        EXPECT_EQ(style.reverse, c.reverse) << std::hex << int{c.attr};
        EXPECT_EQ(style.underline, c.underline) << std::hex << int{c.attr};
        EXPECT_EQ(style.invisible, c.invisible) << std::hex << int{c.attr};
        EXPECT_EQ(style.bright, c.bright) << std::hex << int{c.attr};
        EXPECT_EQ(style.blink, c.blink) << std::hex << int{c.attr};
    }
}

}  // namespace
}  // namespace ortolan::window
