#pragma once

#include <cstdint>

#include "engine/core/title.h"
#include "engine/estimators/estimator.h"

namespace ortolan {

// BREMOV: population size from removal data (the new animals u(j)) under the
// generalized removal models of M(bh): model k lets the probability of first
// capture differ on each of the first k - 1 occasions and holds it constant
// from occasion k on; model 1 is Zippin's. The models k = 1..t-2 are fitted in turn (support H110ML,
// minimised by LOCALM), each with its asymptotic standard error and a
// chi-square test of fit (expected first captures below 2 beyond occasion
// k + 3 pooled into one cell); the first model whose fit has P > 0.2 is kept,
// and until one has, each model whose P is at least the best so far. The
// listing gives the table of models, the estimate of the kept model with its
// log-normal 95 percent interval and a bar chart of u(j); the callers hold
// its profile likelihood interval as their bounds. 32-bit working values; the constant terms
// of the likelihood are 64-bit.
//
// A model whose failure criterion is not positive, or whose minimum is not
// found in MAX_WIDENINGS widenings, gets a line saying so and no fit. A zero
// catch on occasion k, or a vanishing term of the variance, ends the search
// with the results of the last kept model. When no model is kept there is no
// estimate (the listing shows 0 and intervals at M(t+1)).
Estimate BREMOV(EstimatorContext& ctx, const Title& title);

}  // namespace ortolan
