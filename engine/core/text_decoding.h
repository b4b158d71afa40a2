#pragma once

// How the bytes of a deck or a capture-data file are taken as text. Files
// are read as bytes, which suits ASCII and UTF-8 as they stand; what their
// first bytes say decides the rest:
//   EF BB BF   UTF-8 with a byte-order mark: the mark is dropped;
//   FF FE      UTF-16, little-endian (what spreadsheets and editors on
//              Windows write as "Unicode text"): converted to UTF-8;
//   FE FF      UTF-16, big-endian: converted to UTF-8;
//   otherwise  bytes as they stand.
// In UTF-16, a surrogate without its partner and an odd last byte become
// U+FFFD, the replacement character.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ortolan {

enum class TextEncoding { Bytes, Utf8WithMark, Utf16Le, Utf16Be };

// The most bytes encodingOf looks at.
inline constexpr size_t LONGEST_MARK = 3;

// Whether the first bytes of a text tell its encoding, or could still
// begin a longer byte-order mark ("\xEF\xBB" could).
bool tellsEncoding(std::string_view start);

// The encoding that the first bytes of a text announce.
TextEncoding encodingOf(std::string_view start);

// The length of that encoding's byte-order mark.
size_t markLength(TextEncoding encoding);

// Turns UTF-16 code units into UTF-8, a piece at a time: a code unit or a
// surrogate pair split between two pieces is completed by the next one.
class Utf16Decoder {
public:
    explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}
    // Appends the UTF-8 form of `bytes` to `out`.
    void decode(std::string_view bytes, std::string& out);
    // The end of the text: what is left over becomes U+FFFD.
    void finish(std::string& out);

private:
    void take(uint16_t unit, std::string& out);

    bool bigEndian_;
    int pendingByte_ = -1;        // the first byte of a code unit, or -1
    uint16_t highSurrogate_ = 0;  // a high surrogate waiting for its low one, or 0
};

// Appends the UTF-8 form of a Unicode code point.
void appendUtf8(char32_t codePoint, std::string& out);

}  // namespace ortolan
