// Fuzzes the reading of text lines that decks and data files share: the
// bytes are read as a text held in memory, and must come out as lines
// without line ends, none longer than the limit, which are the bytes
// themselves (a UTF-8 mark dropped) split at CR, LF and CRLF, or, for
// UTF-16 with its mark, well-formed UTF-8; the UTF-16 decoder fed the same
// bytes in pieces must give what it gives for them whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/line_limit.h"
#include "engine/core/line_reader.h"
#include "engine/core/text_decoding.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// Whether a text is well-formed UTF-8 (RFC 3629: no overlong forms, no
// surrogates, nothing beyond U+10FFFF).
bool wellFormedUtf8(std::string_view text) {
    for (size_t k = 0; k < text.size();) {
        const auto c = static_cast<unsigned char>(text[k]);
        size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || k + length > text.size()) return false;
        char32_t point = length == 1 ? c : c & (0x7F >> length);
        for (size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[k + i]);
            if ((next & 0xC0) != 0x80) return false;
            point = point << 6 | (next & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        k += length;
    }
    return true;
}

// The bytes split into lines as the reader must split them.
std::string expectedLines(std::string_view bytes) {
    std::string out;
    for (size_t k = 0; k < bytes.size(); ++k) {
        if (bytes[k] == '\r') {
            out += '\n';
            if (k + 1 < bytes.size() && bytes[k + 1] == '\n') ++k;
        } else {
            out += bytes[k];
        }
    }
    if (!out.empty() && out.back() != '\n') out += '\n';
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ortolan;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TextEncoding encoding = encodingOf(bytes);
    const bool utf16 = encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;

    LineReader reader;
    reader.openText(std::string(bytes), "the input");
    std::string joined, line;
    try {
        while (reader.readLine(line)) {
            check(line.find('\r') == std::string::npos && line.find('\n') == std::string::npos);
            check(line.size() <= MAX_LINE_BYTES);
            joined += line + '\n';
        }
    } catch (const UnreadableText&) {
        return 0;  // a line over the limit
    }
    if (utf16) {
        check(wellFormedUtf8(joined));
        // The decoder in pieces of every size up to 7 gives the same text.
        std::string whole, pieces;
        Utf16Decoder one(encoding == TextEncoding::Utf16Be), many(encoding == TextEncoding::Utf16Be);
        one.decode(bytes.substr(2), whole);
        one.finish(whole);
        const size_t piece = size % 7 + 1;
        for (size_t k = 2; k < size; k += piece) many.decode(bytes.substr(k, piece), pieces);
        many.finish(pieces);
        check(whole == pieces);
    } else {
        check(joined == expectedLines(bytes.substr(markLength(encoding))));
    }
    return 0;
}
