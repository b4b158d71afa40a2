#pragma once

#include <cstdint>

#include "engine/estimators/estimator.h"

namespace ortolan {

// CHAOTH: population size under model M(th) (capture probability varying
// by occasion and by animal) by the sample-coverage method of Chao, Lee and
// Jeng (1992). The sample coverage C is estimated from f(1) alone, from f(1)
// and f(2), and from f(1), f(2) and f(3); for each,
//     N0 = M(t+1) / C,  gamma^2 = max(0, N0 L / (2 S) - 1),
//     N-hat = N0 + f(1) gamma^2 / C,
// with L = sum i(i-1) f(i) and S = sum over occasion pairs of n(j) n(l).
// Standard errors by the delta method, treating both the f(i) and the n(j)
// as random. All three rows are printed; the third, rounded to a whole
// number, is returned with the log-normal 95 percent interval. Data that
// make the method's divisors zero (fewer than three occasions, no captures,
// captures on one occasion only, no recaptures, a third coverage estimate of
// zero) give no estimate, with a line saying why; the interval handed on is
// then the zero-width one at M(t+1). 32-bit reals.
Estimate CHAOTH(EstimatorContext& ctx, const Title& title);

}  // namespace ortolan
