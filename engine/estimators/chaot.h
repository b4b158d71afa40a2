#pragma once

#include <cstdint>

#include "engine/estimators/estimator.h"

namespace ortolan {

// CHAOT: population size under model M(t) (capture probability varying by
// occasion) by Chao's (1987, 1989) bias-corrected estimator for sparse data,
//     N-hat = M(t+1) + (f(1)^2 - sum z(j)^2) / (2 (f(2) + 1)),
// rounded to a whole number, z(j) being the animals caught on occasion j
// only, with Chao's variance and the log-normal 95 percent interval.
// 32-bit reals.
Estimate CHAOT(EstimatorContext& ctx, const Title& title);

}  // namespace ortolan
