/*
 * Fits first and prints afterwards, only when PRINT is set, so the returned Estimate does not
 * depend on printing.
 */
#include "engine/estimators/null_.h"

#include "engine/estimators/null_fit.h"
#include "engine/estimators/null_lines.h"

namespace ortolan {

Estimate NULL_(EstimatorContext& ctx, const Title& title) {
    Estimate e = fitNull(ctx.stats, ctx.io.TOL1, ctx.io.TOL2, ctx.profileCurves);
    if (ctx.io.PRINT) writeNull(ctx.out, title, ctx.stats, e, ctx.io.DEBUG);
    return e;
}

}  // namespace ortolan
