/*
 * Turns text in which ASCII, UTF-8 and single code page 437 bytes may stand side by side into
 * UTF-8. The text is walked once from left to right: at each position the bytes are tried as a run
 * of ASCII, then as a UTF-8 sequence, and last as one byte looked up in the table. No input is
 * refused, since a byte from 128 up that starts no sequence has an entry there.
 */
#include "engine/core/cp437.h"

#include <array>
#include <cstdint>

namespace ortolan {

namespace {

// Unicode code points of the bytes 128..255 of code page 437.
constexpr std::array<char16_t, 128> UPPER_HALF = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// There is no one-byte form here, so cp must be U+0080 or above; the table starts at U+00A0.
// U+2500 takes the three-byte branch and gives E2 94 80.
void appendUtf8(char16_t cp, std::string& out) {
    if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

// The length of the well-formed UTF-8 sequence that starts text[at]
// (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF), or
// 0 when the bytes there are no such sequence.
size_t utf8SequenceAt(std::string_view text, size_t at) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(at);
    size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // A second byte below A0 would encode a value under U+0800, which fits in two bytes. In
        // the same way the bound after ED shuts out surrogates, the one after F0 overlong forms
        // and the one after F4 values above U+10FFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The byte lambda checks no bounds, so this test must come before the reads below. A sequence
    // cut off by the end of the text gives 0, and its lead is then read as a code page 437
    // character.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if (byte(at + k) < 0x80 || byte(at + k) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

void appendCp437AsUtf8(std::string_view text, std::string& out) {
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 128) {
            // A run of ASCII goes over as it stands, in one piece.
            size_t end = at + 1;
            while (end < text.size() && static_cast<unsigned char>(text[end]) < 128) ++end;
            out.append(text.substr(at, end - at));
            at = end;
        } else if (const size_t length = utf8SequenceAt(text, at); length != 0) {
            out.append(text.substr(at, length));
            at += length;
        } else {
            appendUtf8(UPPER_HALF[byte - 128], out);
            ++at;
        }
    }
}

}  // namespace ortolan
