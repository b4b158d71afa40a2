#pragma once

#include <cstdint>
#include <vector>

#include "engine/data/stats.h"

namespace ortolan {

// Pieces that Zippin's removal estimator and the generalized removal models
// share.

// u(j) = M(j+1) - M(j), the animals caught for the first time on occasion j,
// in 32-bit integer arithmetic that wraps rather than overflows.
int32_t newAnimals(const Stats& s, int32_t j);

// Failure criterion of the model with a constant probability of first
// capture from occasion k on, FC_k = sum_{j=k..t} (t + k - 2j) u(j), t the
// length of u (Zippin 1958, extended to the generalized removal models): positive when the catches
// decline enough for a finite estimate. 32-bit integer arithmetic that wraps.
int32_t failureCriterion(const std::vector<int32_t>& u, int32_t k);

// Upper end of the first search interval for N, from all occasions:
// D = t (2 S - (t - 1) M); M + 2 S^2 / D + 1 when D > 0.1, else 10 M.
// 32-bit reals.
float removalSearchEnd(const Stats& s);

}  // namespace ortolan
