#pragma once

#include <cstdint>

#include "engine/estimators/estimator.h"

namespace ortolan {

// CHAOH: population size under model M(h) (capture probability varying by
// animal) by Chao's (1987, 1989) moment estimator for sparse data,
//     N-hat = M(t+1) + f(1)^2 / (2 f(2)),
// rounded to a whole number, with variance f(2) (r^4/4 + r^3 + r^2/2),
// r = f(1)/f(2); when no animal was caught twice, N-hat = M(t+1) with
// variance 0. Returns the log-normal 95 percent interval. 32-bit reals.
Estimate CHAOH(EstimatorContext& ctx, const Title& title);

}  // namespace ortolan
