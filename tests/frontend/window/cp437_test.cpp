// The code-page-437 glyphs that the backends show.
#include <string>

#include <gtest/gtest.h>

#include "frontend/window/box.h"
#include "frontend/window/cp437.h"

namespace ortolan::window {
namespace {

// Checks the mapping between code-page-437 bytes and Unicode in both directions, then the
// conversion of whole rows to UTF-8. The drawing characters are compared by glyph and by byte
// value, so a wrong box table cannot hide behind a mapping that is wrong in the same way.
TEST(Cp437, BoxAndScrollBarCharactersMapToTheirUnicodeForms) {
    struct Case {
        std::uint8_t byte;
        char32_t glyph;
    };
    for (const Case& c : {
             Case{SINGLE_BOX.top_left, U'┌'},
             Case{SINGLE_BOX.horizontal, U'─'},
             Case{SINGLE_BOX.top_right, U'┐'},
             Case{SINGLE_BOX.vertical, U'│'},
             Case{SINGLE_BOX.bottom_left, U'└'},
             Case{SINGLE_BOX.bottom_right, U'┘'},
             Case{DOUBLE_BOX.top_left, U'╔'},
             Case{DOUBLE_BOX.horizontal, U'═'},
             Case{DOUBLE_BOX.top_right, U'╗'},
             Case{DOUBLE_BOX.vertical, U'║'},
             Case{DOUBLE_BOX.bottom_left, U'╚'},
             Case{DOUBLE_BOX.bottom_right, U'╝'},
             Case{JUNCTION_UP, U'┴'},
             Case{ARROW_UP, U'↑'},
             Case{ARROW_DOWN, U'↓'},
             Case{ARROW_RIGHT, U'→'},
             Case{ARROW_LEFT, U'←'},
             Case{BAR_TRACK, U'▒'},
             Case{BAR_THUMB, U'░'},
         }) {
        EXPECT_EQ(cp437_to_unicode(c.byte), c.glyph) << int{c.byte};
        EXPECT_EQ(unicode_to_cp437(c.glyph), c.byte) << int{c.byte};
    }
    // The byte values themselves, as the box tables give them.
    EXPECT_EQ((std::array{SINGLE_BOX.top_left, SINGLE_BOX.horizontal, SINGLE_BOX.top_right, SINGLE_BOX.vertical,
                          SINGLE_BOX.bottom_left, SINGLE_BOX.bottom_right}),
              (std::array<std::uint8_t, 6>{218, 196, 191, 179, 192, 217}));
    EXPECT_EQ((std::array{DOUBLE_BOX.top_left, DOUBLE_BOX.horizontal, DOUBLE_BOX.top_right, DOUBLE_BOX.vertical,
                          DOUBLE_BOX.bottom_left, DOUBLE_BOX.bottom_right}),
              (std::array<std::uint8_t, 6>{201, 205, 187, 186, 200, 188}));
}

// The round trip below depends on the blanks staying apart: byte 32 is the plain space and 255 the
// no-break space. Byte 0 also shows as a space, which maps back to 32, so the loop has to start at
// 1.
TEST(Cp437, AsciiIsItselfAndEveryOtherByteIsOneDistinctGlyph) {
    for (int ch = 32; ch < 127; ++ch) EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(ch)), char32_t(ch));
    EXPECT_EQ(cp437_to_unicode(0), U' ');
    EXPECT_EQ(cp437_to_unicode(1), U'☺');
    EXPECT_EQ(cp437_to_unicode(127), U'⌂');
    EXPECT_EQ(cp437_to_unicode(130), U'é');
    EXPECT_EQ(cp437_to_unicode(225), U'ß');
    EXPECT_EQ(cp437_to_unicode(255), U'\u00A0');
    // Every byte but 0 comes back from its glyph: no two share one.
    for (int ch = 1; ch < 256; ++ch)
        EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(ch))), ch) << ch;
    // A character outside the code page gives -1, which no byte value can equal, so the result
    // must be held in a signed type wider than a byte.
    EXPECT_EQ(unicode_to_cp437(U'€'), -1);
}

TEST(Cp437, RowsOfBytesBecomeUtf8) {
    // A hex escape takes in every hex digit that follows it, so each one here ends at a backslash,
    // a space or the closing quote.
    EXPECT_EQ(cp437_to_utf8("\xC9\xCD\xBB ok \x18\xB0"), "╔═╗ ok ↑░");
    std::string out;
    // This character lies above U+FFFF and needs four bytes in UTF-8, the longest form.
    append_utf8(U'𝄞', out);
    EXPECT_EQ(out, "𝄞");
}

}  // namespace
}  // namespace ortolan::window
