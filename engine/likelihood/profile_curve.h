#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/numerics/localm.h"

namespace ortolan {

// One point of a profile curve: a population size and the support there
// above its minimum, support(N) - support(N-hat c), so that 1.92 marks the
// ends of the profile likelihood interval.
struct ProfilePoint {
    double N;
    double support;
};

inline constexpr int32_t PROFILE_CURVE_POINTS = 121;
// Without an upper profile bound the curve reaches this multiple of N-hat c.
inline constexpr float PROFILE_CURVE_OPEN_SPAN = 5.0f;

// The profile of the support function F over N for a figure: 121 evenly
// spaced sizes (and NHATC itself) from the lower end of the profile interval
// less a margin, but not below M(t+1), to its upper end plus the margin, or
// to 5 NHATC when there is no upper end. The margin is a quarter of the
// interval's width, at least 2 animals. Points where F is not finite are
// left out. F is only evaluated, never minimised again: the estimate does
// not depend on the curve.
std::vector<ProfilePoint> traceProfile(const SupportFunction& F, float NHATC, float M, float lower,
                                       std::optional<float> upper);

}  // namespace ortolan
