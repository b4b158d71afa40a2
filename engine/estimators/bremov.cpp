/*
 * Runs the fit first and prints from the finished Estimate, so PRINT decides about the listing
 * alone and not about the returned numbers.
 */
#include "engine/estimators/bremov.h"

#include "engine/estimators/bremov_fit.h"
#include "engine/estimators/bremov_lines.h"

namespace ortolan {

Estimate BREMOV(EstimatorContext& ctx, const Title& title) {
    Estimate e = fitGeneralRemoval(ctx.stats, ctx.io.TOL1, ctx.io.TOL2, ctx.profileCurves);
    if (ctx.io.PRINT) writeGeneralRemoval(ctx.out, title, ctx.stats, e);
    return e;
}

}  // namespace ortolan
