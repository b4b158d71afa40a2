#pragma once

namespace ortolan {

class Listing;

// The general information printed at the start of the listing on request:
// an introduction page, a page with the notation of the listing beside that
// of the Monograph, and the history of the program's versions.
void GENINF(Listing& listing);

}  // namespace ortolan
