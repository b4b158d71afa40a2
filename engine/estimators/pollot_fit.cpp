#include "engine/estimators/pollot_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/conversions.h"
#include "engine/estimators/intervals.h"
#include "engine/likelihood/lognormal_interval.h"

namespace ortolan {

Estimate fitPollockOtto(const Stats& s, float TOL1) {
    Estimate e(CODE_MBH);
    PollockOttoDetails d;
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    const float M = s.RMT1;
    int32_t before = 0;  // U, the new animals of all occasions but the last
    for (int j = 1; j <= t; ++j) {
        d.u.push_back(s.u(j));
        if (j < t) before += d.u.back();
    }
    // With no occasion at all there is no last occasion and nothing new on it.
    const int32_t last = t > 0 ? d.u.back() : 0;

    float SE = 0.0f;
    const float NHAT = static_cast<float>(static_cast<int64_t>(t) * last + before);
    IntervalBounds bounds{truncateToInt(NHAT), truncateToInt(NHAT)};
    d.noneOnLast = last == 0;
    if (d.noneOnLast) {
        e.notes.push_back("No newly caught individuals on last occasion.");
        e.notes.push_back("Variance ZERO, confidence interval width of ZERO.");
    } else {
        const float T = static_cast<float>(t);
        const float v = (T - 1.0f) * T * static_cast<float>(last);
        SE = std::sqrt(v);
        bounds = lognormalInterval(NHAT, M, v, TOL1);
    }
    e.nhat = estimateOf(NHAT);
    e.se = SE;
    e.lognormal = foundInterval(bounds);
    e.details = d;
    return e;
}

}  // namespace ortolan
