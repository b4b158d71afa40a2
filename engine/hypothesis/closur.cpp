/*
 * Runs the closure test through two entries that differ in where the statistics come from: CLOSUR
 * selects the task's occasions and works the statistics out first, while CLOSU1 relies on its
 * caller for them.
 */
#include "engine/hypothesis/closur.h"

#include "engine/core/errprt.h"
#include "engine/data/engine.h"
#include "engine/data/popsts.h"
#include "engine/data/task_occasions.h"
#include "engine/hypothesis/closwk.h"

namespace ortolan {

std::optional<ClosureTest> CLOSUR(Engine& engine) {
    if (!engine.captures.CAPRD) {
        ERRPRT(engine.listing, 7, ERROR_);
        return std::nullopt;
    }
    // Must precede POPSTS, which is given engine.occasions.
    selectTaskOccasions(engine);
    // An empty list gives statistics without animals: the test says so.
    POPSTS(engine, 1.0f, engine.captures.XMAX, 1.0f, engine.captures.YMAX, engine.occasions);
    HypothesisContext ctx = hypothesisContext(engine);
    return CLOSWK(ctx, engine.occasions);
}

ClosureTest CLOSU1(HypothesisContext& ctx) {
    OccasionList all;
    all.setAll(ctx.captures.NOCC);
    return CLOSWK(ctx, all);
}

}  // namespace ortolan
