#pragma once

#include <array>
#include <string_view>

namespace ortolan {

class Listing;

// An 80-character title or label (the data label, an estimator's title).
using Title = std::array<char, 80>;

// A title holding the given text, blank padded or cut to 80 characters.
Title makeTitle(std::string_view text);

// Writes the next page header straight into the listing (an input page).
// Result pages get theirs from ResultWriter::page().
void TITLE(Listing& listing);

}  // namespace ortolan
