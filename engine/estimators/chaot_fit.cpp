/*
 * Computes Chao's bias-corrected M(t) estimate in one pass over the occasions, which gathers the
 * sums that both N-hat and its variance need. N-hat is rounded first, and the variance, the
 * p-hat(j) and the interval all use the rounded value.
 */
#include "engine/estimators/chaot_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/conversions.h"
#include "engine/estimators/closed_form_lines.h"
#include "engine/estimators/intervals.h"
#include "engine/likelihood/lognormal_interval.h"

namespace ortolan {

using namespace closed_form;

Estimate fitChaoT(const Stats& s, float TOL1) {
    Estimate e(CODE_MTC);
    ChaoDetails d;
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    const float M = s.RMT1;
    const float f1 = static_cast<float>(s.FK(1));
    const float f2 = static_cast<float>(s.FK(2));
    float A = 0.0f, B = 0.0f, D = 0.0f;
    for (int j = 1; j <= t; ++j) {
        const float z = static_cast<float>(s.ZJ(j));
        // For z = 3, 2, 1 and f1 = 6 the sums end as A = 14, B = 22 and D = 84.
        A = A + z * z;
        B = B + z * (f1 - z);
        D = D + (z - f1) * (z - f1) * z;
    }
    // Adding 1 keeps the divisor above zero when no animal was caught twice. Continuing with f2 =
    // 4 and M = 20: NHAT = 20 + 22/10 = 22.2, rounded to 22, so f0 = 2 and v is about 6.01.
    const float f2p1 = f2 + 1.0f;
    const float NHAT = static_cast<float>(roundToInt(M + (f1 * f1 - A) / (2.0f * f2p1)));
    const float f0 = NHAT - M;
    // With no animal caught N-hat is 0 and the variance undefined (0/0);
    // it is taken as 0, the animals left uncaught being none.
    const float v =
        NHAT == 0.0f ? 0.0f : f0 + f0 * f0 * (1.0f / f2p1 + 4.0f / NHAT) - (B * B / NHAT - D) / (f2p1 * f2p1);

    const float T = static_cast<float>(t);
    d.averageP = probabilityOrZero(s.NDOT, T * NHAT);
    for (int j = 1; j <= t; ++j) d.phat.push_back(probabilityOrZero(static_cast<float>(s.NJ(j)), NHAT));
    e.nhat = estimateOf(NHAT);
    e.se = std::sqrt(std::max(0.0f, v));
    e.lognormal = foundInterval(lognormalInterval(NHAT, M, v, TOL1));
    e.details = d;
    return e;
}

}  // namespace ortolan
