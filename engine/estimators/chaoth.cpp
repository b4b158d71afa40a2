/*
 * Fits model M(th) using both tolerances, then writes the listing only if PRINT is set; an
 * Estimate without N-hat is printed and returned likewise.
 */
#include "engine/estimators/chaoth.h"

#include "engine/estimators/chaoth_fit.h"
#include "engine/estimators/chaoth_lines.h"

namespace ortolan {

Estimate CHAOTH(EstimatorContext& ctx, const Title& title) {
    Estimate e = fitChaoTh(ctx.stats, ctx.io.TOL1, ctx.io.TOL2);
    if (ctx.io.PRINT) writeChaoTh(ctx.out, title, ctx.stats, e);
    return e;
}

}  // namespace ortolan
