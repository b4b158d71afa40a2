#pragma once

#include <cstdint>

#include "engine/core/title.h"
#include "engine/estimators/estimator.h"

namespace ortolan {

// DARROH: population size under model M(t), a probability of capture p(j)
// that changes from occasion to occasion but is the same for every animal
// (Darroch 1958). N-hat maximises the likelihood with p(j) = n(j) / N
// (support H001ML, minimised by LOCALM); the standard error is Darroch's
// asymptotic one, V = 1 / (1 / (N - M) + (t - 1) / N - sum_j 1 / (N - n(j))).
// The listing gives p-hat(j), the log-normal 95 percent interval and a bar
// chart of n(j); the callers hold the profile likelihood interval as their
// bounds. 32-bit working values.
//
// No estimate (and no SE or interval) without recaptures, or when no
// minimum is found in MAX_WIDENINGS widenings of the search.
Estimate DARROH(EstimatorContext& ctx, const Title& title);

}  // namespace ortolan
