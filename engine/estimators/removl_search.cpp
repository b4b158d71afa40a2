/*
 * Plain arithmetic on the cumulative totals and on u(j).
 */
#include "engine/estimators/removl_search.h"

namespace ortolan {

namespace {

constexpr float kSmallD = 0.1f;
constexpr float kFallbackSpan = 10.0f;

}  // namespace

int32_t newAnimals(const Stats& s, int32_t j) {
    return static_cast<int32_t>(static_cast<int64_t>(s.BIGM(j + 1)) - s.BIGM(j));
}

int32_t failureCriterion(const std::vector<int32_t>& u, int32_t k) {
    const auto t = static_cast<int64_t>(u.size());
    int64_t fc = 0;
    // With k = 2 and u = 10, 6, 4 the sum is 1 * 6 - 1 * 4 = 2; the first catch is skipped.
    for (int64_t j = k; j <= t; ++j) fc += (t + k - 2 * j) * u[static_cast<size_t>(j - 1)];
    return static_cast<int32_t>(fc);
}

float removalSearchEnd(const Stats& s) {
    const float rt = s.RTT;
    const float M = s.RMT1;
    const float S = s.SUMM;
    const float D = rt * (2.0f * S - (rt - 1.0f) * M);
    // For t = 3, M = 20 and S = 26, D is 36 and the end about 58.6. The threshold avoids dividing
    // by a D near zero or negative.
    return D > kSmallD ? M + 2.0f * S * S / D + 1.0f : kFallbackSpan * M;
}

}  // namespace ortolan
