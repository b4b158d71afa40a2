#pragma once

#include <cstdint>

#include "engine/core/title.h"
#include "engine/estimators/estimator.h"

namespace ortolan {

// REMOVL: population size under model M(b), Zippin's constant-probability
// removal model: an animal not yet caught is caught for the first time with
// the same probability p on every occasion (Zippin 1956, 1958). The data are
// the new animals u(j). Zippin's failure criterion sum (t + 1 - 2j) u(j) > 0
// (the catches decline enough for a finite estimate) is checked first; N-hat
// maximises the likelihood with p = M / (t N - S) (support H010ML, minimised
// by LOCALM); the standard error is Zippin's,
// V = N Q (1 - Q) / ((1 - Q)^2 - t^2 p^2 Q / q), q = 1 - p, Q = q^t.
// The listing gives p-hat, the recapture rate c-hat when there are
// recaptures, the log-normal 95 percent interval and a bar chart of u(j); the
// callers hold the profile likelihood interval as their bounds. 32-bit
// working values.
//
// No estimate (and no SE or interval) when the failure criterion is not
// positive, or when no minimum is found in MAX_WIDENINGS widenings of the
// search; the callers then hold bounds of 0 (carryOver).
Estimate REMOVL(EstimatorContext& ctx, const Title& title);

}  // namespace ortolan
