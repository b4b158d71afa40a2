#pragma once

#include <cstdint>

#include "engine/core/title.h"
#include "engine/estimators/estimator.h"

namespace ortolan {

// MTB: population estimate under model M(tb), Burnham's model of capture
// probabilities that vary with the occasion, with recapture probabilities
// c(j) = p(j)^(1/theta) linked to them by a power law. Estimator code 7.
//
// From t, n(j) and M(j) of the statistics record it forms u(j) and m(j),
// repairs or reports faulty data (a non-zero m(1), an occasion without
// captures, negative counts), rejects data with some m(j) > M(j) or with
// inadmissible starting values (then NHAT = 0, "no estimate"; SE, LOWER and
// UPPER are left as they were), works out starting values (theta from a
// moment equation, p(j) from it) and hands over to UMLE: the search for N
// with the conditional fit at each trial N, the profile likelihood interval
// and the report.
//
// Results: NHAT = integer part of (N + 0.5), held in a real; SE =
// sqrt|var(N-hat)| from the inverse full information; LOWER and UPPER the
// profile likelihood interval, -1 for a bound that was not found (the search
// failed or reached its limit; or no upper bound within 20 NK). After a
// failed search NHAT is the last trial N, rounded.
//
// Lines (ctx.out): the heading, the data warnings, the report and the
// closing lines while PRINT; the data and starting values, the search table
// and the bound rows while PRINT and DEBUG (the upper-bound rows " new" go to
// the listing too); the convergence and accuracy warnings that the fit writes
// whatever PRINT says. Runs on a work area of its own: calls can run side by
// side.
void MTB(EstimatorContext& ctx, const Title& title, float& NHAT, float& SE, int32_t& LOWER, int32_t& UPPER);

}  // namespace ortolan
