#pragma once

#include <string>
#include <string_view>

namespace ortolan {

// Appends the UTF-8 form of a text in the PC character set (code page 437):
// ASCII bytes stay as they are, bytes 128 to 255 become their Unicode
// characters (196, the horizontal line of the listing's rules, is U+2500).
void appendCp437AsUtf8(std::string_view text, std::string& out);

}  // namespace ortolan
