#include "engine/numerics/bincof.h"

#include <algorithm>

namespace ortolan {

float BINCOF(int32_t N, int32_t K) {
    if (K >= N || K <= 0) {
        return 1.0f;
    }
    const int32_t L = std::max(K, N - K);
    float C = 1.0f;
    float I = 0.0f;
    // A 64-bit counter, so that N = INT32_MAX ends the loop.
    for (int64_t J = static_cast<int64_t>(L) + 1; J <= N; ++J) {
        I = I + 1.0f;
        C = C * static_cast<float>(J) / I;
    }
    return C;
}

}  // namespace ortolan
