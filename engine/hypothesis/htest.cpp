/*
 * Runs the model selection through two entries: HTEST selects the occasions and works out the
 * statistics from the engine's data, while HTEST1 takes them ready in ctx.stats.
 */
#include "engine/hypothesis/htest.h"

#include "engine/core/errprt.h"
#include "engine/data/engine.h"
#include "engine/data/popsts.h"
#include "engine/data/task_occasions.h"
#include "engine/hypothesis/htestw.h"

namespace ortolan {

std::optional<ModelSelection> HTEST(Engine& engine) {
    if (!engine.captures.CAPRD) {
        if (engine.io.PRINT) ERRPRT(engine.listing, 7, ERROR_);
        return std::nullopt;
    }
    selectTaskOccasions(engine);
    // An empty list goes straight to the no-recaptures exit, statistics untouched.
    if (engine.occasions.NSEL > 0) {
        POPSTS(engine, 1.0f, engine.captures.XMAX, 1.0f, engine.captures.YMAX, engine.occasions);
    }
    HypothesisContext ctx = hypothesisContext(engine);
    // With an empty list HTESTW returns before it reads ctx.stats, so statistics left from earlier
    // do not enter the result.
    return HTESTW(ctx, engine.occasions);
}

ModelSelection HTEST1(HypothesisContext& ctx) {
    OccasionList all;
    all.setAll(ctx.captures.NOCC);
    return HTESTW(ctx, all);
}

}  // namespace ortolan
