/*
 * Joins a fit that prints nothing to its listing; the estimate is returned whether or not PRINT is
 * set.
 */
#include "engine/estimators/pollot.h"

#include "engine/estimators/pollot_fit.h"
#include "engine/estimators/pollot_lines.h"

namespace ortolan {

Estimate POLLOT(EstimatorContext& ctx, const Title& title) {
    Estimate e = fitPollockOtto(ctx.stats, ctx.io.TOL1);
    if (ctx.io.PRINT) writePollockOtto(ctx.out, title, ctx.stats, e);
    return e;
}

}  // namespace ortolan
