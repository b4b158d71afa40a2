#pragma once

#include <string>
#include <string_view>

namespace ortolan {

// Appends the UTF-8 form of a text read from a deck or written by the
// engine: ASCII bytes and well-formed UTF-8 sequences (a deck saved as
// UTF-8: 'Forêt de Chizé') stay as they are; every other byte from 128 to
// 255 is a character of the PC character set (code page 437) and becomes
// its Unicode character (196, the horizontal line of the listing's rules,
// is U+2500). A run of 196 bytes is no UTF-8 sequence, so rules are kept.
void appendCp437AsUtf8(std::string_view text, std::string& out);

}  // namespace ortolan
