#pragma once

#include <cstdint>

#include "engine/core/title.h"
#include "engine/estimators/estimator.h"

namespace ortolan {

// NULL_: population size under model M(o), one probability of capture p for
// every animal on every occasion.
// N-hat maximises the likelihood with p at its maximum-likelihood value
// n. / (t N) (support H000ML, minimised by LOCALM); the standard error is the
// model's asymptotic one, N / ((1 - p)^-t + t - 1 - t / (1 - p)); the listing
// also gives the log-normal 95 percent interval, and the callers hold the
// profile likelihood interval as their bounds. 32-bit working values.
//
// No estimate (and no SE or interval) without recaptures, or when no
// minimum is found in MAX_WIDENINGS widenings of the search.
Estimate NULL_(EstimatorContext& ctx, const Title& title);

}  // namespace ortolan
