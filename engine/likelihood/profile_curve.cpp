/*
 * Samples a support function around its minimum to give the points of a figure, in increasing
 * order of size.
 */
#include "engine/likelihood/profile_curve.h"

#include <algorithm>
#include <cmath>

namespace ortolan {

namespace {

constexpr float kMarginShare = 0.25f;
constexpr float kLeastMargin = 2.0f;

}  // namespace

std::vector<ProfilePoint> traceProfile(const SupportFunction& F, float NHATC, float M, float lower,
                                       std::optional<float> upper) {
    const float high = upper ? *upper : PROFILE_CURVE_OPEN_SPAN * NHATC;
    const float margin = std::max(kLeastMargin, kMarginShare * (high - lower));
    // For an interval of 40 to 60 the margin is 5, so the curve runs from 35 to 65 in steps of
    // 0.25, or starts at M if that is above 35.
    const float from = std::max(M, lower - margin);
    const float to = upper ? high + margin : high;
    std::vector<float> sizes;
    for (int32_t i = 0; i < PROFILE_CURVE_POINTS; ++i) {
        sizes.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(PROFILE_CURVE_POINTS - 1));
    }
    sizes.push_back(NHATC);
    std::sort(sizes.begin(), sizes.end());
    // unique drops only neighbouring equals, so the sort must come first.
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());

    // If this value is not finite, no difference is either, and the curve comes back empty.
    const double minimum = F(NHATC);
    std::vector<ProfilePoint> curve;
    for (float n : sizes) {
        const double support = F(n) - minimum;
        if (std::isfinite(support)) curve.push_back({n, support});
    }
    return curve;
}

}  // namespace ortolan
