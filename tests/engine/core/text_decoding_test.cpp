#include "engine/core/text_decoding.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// UTF-8 forms from the Unicode standard's table of encoding forms: U+00E9
// is C3 A9, U+20AC is E2 82 AC, U+1D11E (a surrogate pair D834 DD1E in
// UTF-16) is F0 9D 84 9E, U+FFFD is EF BF BD.
const std::string E_ACUTE = "\xC3\xA9", EURO = "\xE2\x82\xAC", CLEF = "\xF0\x9D\x84\x9E", REPLACED = "\xEF\xBF\xBD";

// The UTF-16 bytes of code units, in either byte order.
std::string units(const std::vector<uint16_t>& u, bool bigEndian) {
    std::string out;
    for (uint16_t v : u) {
        const char high = static_cast<char>(v >> 8), low = static_cast<char>(v & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

std::string decoded(const std::string& bytes, bool bigEndian, size_t piece) {
    Utf16Decoder decoder(bigEndian);
    std::string out;
    for (size_t at = 0; at < bytes.size(); at += piece) decoder.decode(std::string_view(bytes).substr(at, piece), out);
    decoder.finish(out);
    return out;
}

TEST(Utf16Decoder, GivesTheUtf8FormInEitherByteOrderWhateverThePieces) {
    struct Case {
        std::vector<uint16_t> units;
        std::string utf8;
    };
    const Case cases[] = {
        {{'i', 'd', ',', 'x', '\r', '\n'}, "id,x\r\n"},
        {{0x00E9, 0x20AC, 0xD834, 0xDD1E, '1'}, E_ACUTE + EURO + CLEF + "1"},
        {{0xDD1E, 'a'}, REPLACED + "a"},  // a low surrogate alone
        {{0xD834, 'a'}, REPLACED + "a"},  // a high surrogate without its partner
        {{'a', 0xD834}, "a" + REPLACED},  // ... at the end of the text
        {{0x0000, 'a'}, std::string(1, '\0') + "a"},
    };
    for (const Case& c : cases) {
        for (bool bigEndian : {false, true}) {
            for (size_t piece : {1, 2, 3, 64}) {
                EXPECT_EQ(decoded(units(c.units, bigEndian), bigEndian, piece), c.utf8)
                    << c.utf8 << (bigEndian ? " BE" : " LE") << " in pieces of " << piece;
            }
        }
    }
    EXPECT_EQ(decoded(units({'a'}, false) + "b", false, 1), "a" + REPLACED);  // an odd last byte
}

TEST(TextEncoding, TheFirstBytesTellTheEncoding) {
    struct Case {
        std::string start;
        bool tells;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"", false, TextEncoding::Bytes},          {"\xEF", false, TextEncoding::Bytes},
        {"\xEF\xBB", false, TextEncoding::Bytes},  {"\xEF\xBB\xBF", true, TextEncoding::Utf8WithMark},
        {"\xEF\xBBx", true, TextEncoding::Bytes},  {"\xFF", false, TextEncoding::Bytes},
        {"\xFF\xFE", true, TextEncoding::Utf16Le}, {"\xFE\xFF", true, TextEncoding::Utf16Be},
        {"\xFEx", true, TextEncoding::Bytes},      {"t", true, TextEncoding::Bytes},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tellsEncoding(c.start), c.tells) << c.start.size();
        if (c.tells) {
            EXPECT_EQ(encodingOf(c.start), c.encoding) << c.start.size();
        }
    }
}

}  // namespace
}  // namespace ortolan
