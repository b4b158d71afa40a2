#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace ortolan {

// Real-to-integer conversion that truncates toward zero. A value that no
// 32-bit integer holds (too large, infinite or not a number) gives the
// "integer indefinite" value -2^31, as the processor's own conversion does,
// instead of undefined behaviour.
inline int32_t truncateToInt(double x) {
    if (!(x > -2147483649.0 && x < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

// The integer part of x + 0.5, the rounding used wherever a result is rounded.
inline int32_t roundToInt(float x) { return truncateToInt(x + 0.5f); }

}  // namespace ortolan
