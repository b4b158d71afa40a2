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
// inadmissible starting values (then no estimate, no SE and no interval),
// works out starting values (theta from a moment equation, p(j) from it) and
// hands over to UMLE: the search for N with the conditional fit at each
// trial N and the profile likelihood interval.
//
// Results (MtbDetails): the checks of the data, how the search ended, the
// estimates of p(1..t), theta and N with SEs, CVs, intervals and
// correlations (mtbEstimates), and the goodness of fit (goodnessOfFit). The
// Estimate: N-hat = integer part of (N + 0.5), held in a real; SE =
// sqrt|var(N-hat)| from the inverse full information; the profile likelihood
// interval, a bound not found when the search failed or reached its limit
// (or, for the upper bound, none within 20 NK); the log-normal interval.
// After a failed search N-hat is the last trial N, rounded.
//
// Lines (ctx.out), while PRINT: the heading and the data checks, then what
// the search writes as it goes (MtbTrace: with DEBUG the starting values,
// the iteration report and the search tables; the convergence and accuracy
// warnings, some of them whatever PRINT says), then the report (PRNT), the
// goodness of fit (TEST_) and the closing lines written from the values.
// Runs on a work area of its own: calls can run side by side.
Estimate MTB(EstimatorContext& ctx, const Title& title);

}  // namespace ortolan
