#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ortolan::window {

// The glyph of a code-page-437 byte as the PC's text mode shows it: the
// bytes 1 to 31 and 127 are the card suits, arrows and other symbols of the
// character generator, not control codes; 0 shows as a blank and 255 as a
// no-break space.
char32_t cp437_to_unicode(std::uint8_t ch);

// The code-page-437 byte that shows a Unicode character, or -1 if none does.
int unicode_to_cp437(char32_t cp);

// Appends the UTF-8 form of a code point.
void append_utf8(char32_t cp, std::string& out);

// The UTF-8 text of a row of code-page-437 bytes, one glyph per byte.
std::string cp437_to_utf8(std::string_view bytes);

}  // namespace ortolan::window
