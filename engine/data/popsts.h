#pragma once

#include "engine/data/capture_store.h"
#include "engine/data/occasion_list.h"
#include "engine/data/stats.h"

namespace ortolan {

struct Engine;

// Works out the statistics record of the capture store for the occasions of
// the list, in the order listed, counting a capture only where both of its
// coordinates lie in the window XLO..XHI, YLO..YHI. An empty cell (0) is
// never in the window. Occasions outside 1..NOCC count as not caught.
Stats computeStats(const CaptureStore& store, float XLO, float XHI, float YLO, float YHI, const OccasionList& list);

// The same for the engine's current data, into the engine's statistics
// record. Data beyond the store's dimensions end the run (message 5).
void POPSTS(Engine& engine, float XLO, float XHI, float YLO, float YHI, const OccasionList& list);

}  // namespace ortolan
