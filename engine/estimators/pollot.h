#pragma once

#include <cstdint>

#include "engine/estimators/estimator.h"

namespace ortolan {

// POLLOT: population size under model M(bh) (trap response and capture
// probability varying by animal) from the first captures u(j) alone, by the
// closed-form removal estimator of Pollock and Otto (1983):
//     N-hat = t u(t) + (u(1) + ... + u(t-1)),  var = (t - 1) t u(t),
// with the log-normal 95 percent interval. No new animals on the last
// occasion give N-hat = M(t+1) with a zero-width interval; no animals at
// all give no estimate (its interval is the zero-width one at 0). 32-bit
// reals.
Estimate POLLOT(EstimatorContext& ctx, const Title& title);

}  // namespace ortolan
