#pragma once

#include <cstdint>

namespace ortolan {

struct Card;
class Listing;

// The ends of a list written in the occasion-list syntax: its first and last
// values and how many it holds (count 0: nothing was read).
struct ListEnds {
    int64_t count = 0;
    int32_t first = 0;
    int32_t last = 0;
};

// Reads a list such as "2-8" or "1,3-9/2" from column ICOL of the card, in
// the syntax of the occasion lists (numbers, ranges n-m and stepped ranges
// n-m/i separated by commas, ended by a blank or "."), and keeps only its
// ends: the grid cards give a grid's bounds that way. Syntax errors end the
// parse with the occasion-list reader's one-line messages, and the ends are
// those of the items read before the error. Unlike an occasion list, the
// values are not limited to the occasions read nor the list to 18 values,
// and ranges are not expanded: the last value of n-m/i is n + i (m - n) / i.
ListEnds readListEnds(const Card& CARD, int32_t ICOL, Listing& listing);

}  // namespace ortolan
