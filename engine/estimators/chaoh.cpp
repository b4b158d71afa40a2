/*
 * Fits model M(h) to the context's statistics, then writes the listing only if PRINT is set; the
 * Estimate is returned either way.
 */
#include "engine/estimators/chaoh.h"

#include "engine/estimators/chaoh_fit.h"
#include "engine/estimators/chaoh_lines.h"

namespace ortolan {

Estimate CHAOH(EstimatorContext& ctx, const Title& title) {
    Estimate e = fitChaoH(ctx.stats, ctx.io.TOL1);
    if (ctx.io.PRINT) writeChaoH(ctx.out, title, ctx.stats, e);
    return e;
}

}  // namespace ortolan
