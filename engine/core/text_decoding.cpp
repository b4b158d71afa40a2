/*
 * Recognises a byte-order mark and turns UTF-16 into UTF-8. decode pairs bytes into code units and
 * take pairs surrogates into code points, which appendUtf8 writes. A half-read unit or pair stays
 * in the decoder between calls, so pieces must come in order and finish last. The decoder does not
 * drop a mark: one passed to it comes out as U+FEFF.
 */
#include "engine/core/text_decoding.h"

namespace ortolan {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool isHighSurrogate(uint16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(uint16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

bool tellsEncoding(std::string_view start) {
    constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";
    if (start.size() >= LONGEST_MARK) return true;
    // An empty start is a prefix of the mark too, so it is undecided. A text that ends while still
    // undecided is Bytes to encodingOf.
    if (UTF8_MARK.starts_with(start)) return false;
    return !(start.size() == 1 && (start[0] == '\xFF' || start[0] == '\xFE'));
}

TextEncoding encodingOf(std::string_view start) {
    if (start.starts_with("\xEF\xBB\xBF")) return TextEncoding::Utf8WithMark;
    if (start.starts_with("\xFF\xFE")) return TextEncoding::Utf16Le;
    if (start.starts_with("\xFE\xFF")) return TextEncoding::Utf16Be;
    return TextEncoding::Bytes;
}

size_t markLength(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8WithMark: return 3;
        case TextEncoding::Utf16Le:
        case TextEncoding::Utf16Be: return 2;
        default: return 0;
    }
}

// Does not check c: take keeps lone surrogates away from it. U+20AC takes the three-byte branch
// and gives E2 82 AC.
void appendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void Utf16Decoder::decode(std::string_view bytes, std::string& out) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The sentinel is -1 because 0 is a valid byte, common in UTF-16.
        if (pendingByte_ < 0) {
            pendingByte_ = byte;
            continue;
        }
        const auto first = static_cast<uint16_t>(pendingByte_);
        pendingByte_ = -1;
        take(bigEndian_ ? static_cast<uint16_t>(first << 8 | byte) : static_cast<uint16_t>(byte << 8 | first), out);
    }
}

void Utf16Decoder::take(uint16_t unit, std::string& out) {
    if (highSurrogate_ != 0) {
        const uint16_t high = highSurrogate_;
        highSurrogate_ = 0;
        if (isLowSurrogate(unit)) {
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            appendUtf8(0x10000 + ((char32_t{high} - 0xD800) << 10) + (unit - 0xDC00), out);
            return;
        }
        // Only the high surrogate is replaced; the unit just read is still handled below, and may
        // itself begin a new pair.
        appendUtf8(REPLACEMENT, out);  // the high surrogate had no partner
    }
    if (isHighSurrogate(unit)) {
        highSurrogate_ = unit;
    } else if (isLowSurrogate(unit)) {
        appendUtf8(REPLACEMENT, out);
    } else {
        appendUtf8(unit, out);
    }
}

void Utf16Decoder::finish(std::string& out) {
    // Both can be left over, giving two replacement characters. The resets leave the decoder ready
    // for another text.
    if (highSurrogate_ != 0) appendUtf8(REPLACEMENT, out);
    if (pendingByte_ >= 0) appendUtf8(REPLACEMENT, out);
    highSurrogate_ = 0;
    pendingByte_ = -1;
}

}  // namespace ortolan
