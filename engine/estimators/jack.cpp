/*
 * Completes the jackknife fit before any printing, so the returned Estimate does not depend on
 * PRINT.
 */
#include "engine/estimators/jack.h"

#include "engine/estimators/jack_fit.h"
#include "engine/estimators/jack_lines.h"

namespace ortolan {

Estimate JACK(EstimatorContext& ctx, const Title& title) {
    Estimate e = fitJackknife(ctx.stats, ctx.io.TOL2);
    if (ctx.io.PRINT) writeJackknife(ctx.out, title, ctx.stats, e);
    return e;
}

}  // namespace ortolan
