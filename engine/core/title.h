#pragma once

namespace ortolan {

class Listing;

// Writes the next page header straight into the listing (an input page).
// Result pages get theirs from ResultWriter::page().
void TITLE(Listing& listing);

}  // namespace ortolan
