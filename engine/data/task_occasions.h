#pragma once

#include "engine/data/occasion_list.h"

namespace ortolan {

struct Engine;

// The occasions a task card asks for: all occasions of the capture data,
// or the list that follows "occasions=" on the card (an error in the list
// is reported in the listing, and the list keeps what came before it).
OccasionList taskOccasionList(Engine& engine);

// The same list, left in the engine's occasion list.
void selectTaskOccasions(Engine& engine);

}  // namespace ortolan
