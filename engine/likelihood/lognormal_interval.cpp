/*
 * Computes a log-normal interval around an estimate, then cuts its limits to whole numbers.
 */
#include "engine/likelihood/lognormal_interval.h"

#include <cmath>

#include "engine/core/conversions.h"

namespace ortolan {

LognormalLimits lognormalLimits(float nhat, float mt1, float var, float tolerance, bool computeAtTolerance) {
    const float f0 = nhat - mt1;
    const bool compute = computeAtTolerance ? f0 >= tolerance : f0 > tolerance;
    if (!compute) return {mt1, mt1};
    // With nhat = 60, mt1 = 50 and var = 100, f0 is 10 and c about 5.11, so the limits are about
    // 51.96 and 101.1, returned as 51 and 101.
    const float c = std::exp(1.96f * std::sqrt(std::log(1.0f + var / (f0 * f0))));
    return {mt1 + f0 / c, mt1 + f0 * c};
}

IntervalBounds lognormalInterval(float nhat, float mt1, float var, float tolerance, bool computeAtTolerance) {
    const LognormalLimits limits = lognormalLimits(nhat, mt1, var, tolerance, computeAtTolerance);
    return {truncateToInt(limits.lower), truncateToInt(limits.upper)};
}

}  // namespace ortolan
