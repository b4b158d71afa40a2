/*
 * Fits model M(t) to the context's statistics, then writes the listing only if PRINT is set; the
 * Estimate is returned either way.
 */
#include "engine/estimators/chaot.h"

#include "engine/estimators/chaot_fit.h"
#include "engine/estimators/chaot_lines.h"

namespace ortolan {

Estimate CHAOT(EstimatorContext& ctx, const Title& title) {
    Estimate e = fitChaoT(ctx.stats, ctx.io.TOL1);
    if (ctx.io.PRINT) writeChaoT(ctx.out, title, ctx.stats, e);
    return e;
}

}  // namespace ortolan
