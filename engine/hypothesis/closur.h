#pragma once

#include <optional>

#include "engine/hypothesis/closure_test.h"
#include "engine/hypothesis/hypothesis_context.h"

namespace ortolan {

struct Engine;

// Task "closure test": the closure test (CLOSWK) of the capture histories
// read, on the occasions given by "occasions=" on the task card (all
// occasions without it); the probability goes to engine.TSTPRB(0) and the
// statistics record is left computed for those occasions. Without capture
// histories: message 7, nothing else (and no result).
std::optional<ClosureTest> CLOSUR(Engine& engine);

// The same test for a simulated replicate: all occasions of the capture
// store, the statistics already in ctx.stats (worked out for all
// occasions), the result in ctx.TSTPRB(0) unless no animal was caught.
ClosureTest CLOSU1(HypothesisContext& ctx);

}  // namespace ortolan
