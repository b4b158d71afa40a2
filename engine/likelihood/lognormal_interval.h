#pragma once

#include <cstdint>

namespace ortolan {

// The log-normal 95 percent interval for N-hat (Chapman's form, as in the
// Monograph): with f0 = N-hat - M(t+1), the estimated number of animals never
// caught, and C = exp(1.96 sqrt(ln(1 + var / f0^2))), the limits are
// M(t+1) + f0 / C and M(t+1) + f0 * C. When f0 is not above `tolerance` (or,
// with computeAtTolerance, when it is below it) both limits are M(t+1).
// All arithmetic is in 32-bit reals.
struct LognormalLimits {
    float lower;
    float upper;
};

LognormalLimits lognormalLimits(float nhat, float mt1, float var, float tolerance, bool computeAtTolerance = false);

// The limits' integer parts, as the estimators print and return them.
struct IntervalBounds {
    int32_t lower;
    int32_t upper;
};

IntervalBounds lognormalInterval(float nhat, float mt1, float var, float tolerance, bool computeAtTolerance = false);

}  // namespace ortolan
