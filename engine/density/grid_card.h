#pragma once

#include <cstdint>

#include "engine/density/denwrk.h"

namespace ortolan {

struct Card;
struct Engine;
struct OccasionList;

// Reads the grid that `card` defines into slot g of the work
// area: "x=" and "y=" each followed by a list of trap coordinates whose
// first and last values are the grid's bounds (XLO < XHI, both positive;
// likewise in y), and, optionally, "occasions=" with the occasions to use
// (all occasions of the capture data without it; the list must be read
// whole and hold occasions 1 to the number read). The occasions go to
// `list`. A card that fails a check gets
// message 4 and false; the slot's bounds may then be partly written.
bool readGridCard(const Card& card, Engine& engine, DenWork& w, int32_t g, OccasionList& list);

}  // namespace ortolan
