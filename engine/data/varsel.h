#pragma once

#include <cstdint>

#include "engine/data/occasion_list.h"

namespace ortolan {

struct Card;
class Listing;

// Reads an occasion list such as "1-5,7" or "1-10/3" from column ICOL of the
// card into OCCLST and NSEL: numbers, ranges n-m and stepped ranges n-m/i,
// separated by commas and ended by a blank or ".". The first error ends the
// parse with a one-line message in the listing; the list keeps the items
// appended before it. Besides the errors of the list syntax, an occasion
// outside 1..maxOccasion, a step of 0 and a list longer than 18 occasions
// are refused the same way, so that the list can always be used.
void VARSEL(OccasionList& list, const Card& CARD, int32_t ICOL, int32_t maxOccasion, Listing& listing);

}  // namespace ortolan
