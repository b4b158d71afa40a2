/*
 * Computes Chao's M(h) estimate in closed form from the counts of animals caught once and twice,
 * then builds the interval from the rounded N-hat and the variance.
 */
#include "engine/estimators/chaoh_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/conversions.h"
#include "engine/estimators/closed_form_lines.h"
#include "engine/estimators/intervals.h"
#include "engine/likelihood/lognormal_interval.h"

namespace ortolan {

using namespace closed_form;

Estimate fitChaoH(const Stats& s, float TOL1) {
    Estimate e(CODE_MHC);
    ChaoDetails d;
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    const float M = s.RMT1;
    const float f1 = static_cast<float>(s.FK(1));
    const float f2 = static_cast<float>(s.FK(2));
    float v = 0.0f;
    float NHAT = M;
    // Guards the divisions by f2; with f2 = 0 the starting values NHAT = M and v = 0 stand. With M
    // = 30, f1 = 10, f2 = 5: r = 2, NHAT = 30 + 100/10 = 40, v = 5 (4 + 8 + 2) = 70.
    if (s.FK(2) > 0) {
        const float r = f1 / f2;
        NHAT = static_cast<float>(roundToInt(M + f1 * f1 / (2.0f * f2)));
        const float r2 = r * r;
        v = f2 * (r2 * r2 / 4.0f + r2 * r + r2 / 2.0f);
    }

    // Frequencies entered directly come without occasion counts; n. serves.
    int32_t captures = 0;
    for (int j = 1; j <= t; ++j) captures += s.NJ(j);
    const float T = static_cast<float>(t);
    // T * NHAT is the number of chances of capture: 60 captures, 5 occasions and NHAT = 40 give
    // 60/200 = 0.3.
    d.averageP =
        captures == 0 ? probabilityOrZero(s.NDOT, T * NHAT) : probabilityOrZero(static_cast<float>(captures), T * NHAT);
    e.nhat = estimateOf(NHAT);
    e.se = std::sqrt(std::max(0.0f, v));
    e.lognormal = foundInterval(lognormalInterval(NHAT, M, v, TOL1));
    e.details = d;
    return e;
}

}  // namespace ortolan
