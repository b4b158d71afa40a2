#pragma once

#include <optional>

#include "engine/hypothesis/hypothesis_context.h"
#include "engine/hypothesis/model_selection.h"

namespace ortolan {

struct Engine;

// Task "model selection": chooses among the eight closed-population capture
// models for the capture histories read (HTESTW), on the occasions given by
// "occasions=" on the task card (all occasions without it), and leaves the
// chosen model in engine.MODSEL and the test probabilities in
// engine.TSTPRB(1..7). The statistics record is left computed for those
// occasions. Returns what the procedure found. Without capture histories:
// message 7 (while PRINT), nothing else, and no result.
std::optional<ModelSelection> HTEST(Engine& engine);

// The same procedure for a simulated replicate: all occasions of the capture
// store, the statistics already in ctx.stats (worked out for all occasions),
// the results in ctx.MODSEL and, unless the procedure stopped, in
// ctx.TSTPRB(1..7).
ModelSelection HTEST1(HypothesisContext& ctx);

}  // namespace ortolan
