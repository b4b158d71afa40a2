#pragma once

#include <cstdint>

namespace ortolan {

// BINCOF: binomial coefficient N over K.
//
// Method: the product of (L + i) / i for i = 1..N-L, with L the larger of K
// and N - K, so that the fewest factors are multiplied. K <= 0 or K >= N gives
// 1, also for K > N, where the true coefficient is 0.
//
// Precision: 32-bit arithmetic throughout, rounding at every factor: exact
// while the partial products stay below 2^24, relative error up to about
// 6E-8 per factor beyond.
float BINCOF(int32_t N, int32_t K);

}  // namespace ortolan
