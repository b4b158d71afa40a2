/*
 * Runs the removal fit, then lends the same Estimate to the listing writer when PRINT is set;
 * printing cannot alter it.
 */
#include "engine/estimators/removl.h"

#include "engine/estimators/removl_fit.h"
#include "engine/estimators/removl_lines.h"

namespace ortolan {

Estimate REMOVL(EstimatorContext& ctx, const Title& title) {
    Estimate e = fitZippin(ctx.stats, ctx.io.TOL1, ctx.io.TOL2, ctx.profileCurves);
    if (ctx.io.PRINT) writeZippin(ctx.out, title, ctx.stats, e, ctx.io.DEBUG);
    return e;
}

}  // namespace ortolan
