/*
 * Fits first and prints from the finished Estimate, so the returned result does not depend on
 * PRINT.
 */
#include "engine/estimators/darroh.h"

#include "engine/estimators/darroh_fit.h"
#include "engine/estimators/darroh_lines.h"

namespace ortolan {

Estimate DARROH(EstimatorContext& ctx, const Title& title) {
    Estimate e = fitDarroch(ctx.stats, ctx.io.TOL1, ctx.io.TOL2, ctx.profileCurves);
    if (ctx.io.PRINT) writeDarroch(ctx.out, title, ctx.stats, e, ctx.io.DEBUG);
    return e;
}

}  // namespace ortolan
