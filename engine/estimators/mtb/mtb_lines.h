#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace ortolan::mtb_lines {

// Listing pieces the M(tb) writers share.

// A rule of n box-drawing characters (196 of the PC character set).
inline std::string dashes(int n) { return std::string(static_cast<size_t>(n), '\xC4'); }

// Appends `text` at column `col` of `s` (columns counted after the
// carriage-control character, from 1), padding with blanks.
inline void at(std::string& s, size_t col, const std::string& text) {
    s.resize(std::max(s.size(), col - 1), ' ');
    s += text;
}

}  // namespace ortolan::mtb_lines
