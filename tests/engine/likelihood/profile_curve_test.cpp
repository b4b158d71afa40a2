#include "engine/likelihood/profile_curve.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// A support with its minimum 10 at N = 100 that rises by 1.92 at
// 100 -+ sqrt(96) = 90.202 and 109.798, by hand.
double parabola(float n) { return 10.0 + (static_cast<double>(n) - 100.0) * (n - 100.0) / 50.0; }

// The range: a quarter of the width 19.596 (4.899) beyond each end; the
// points in order, the minimum among them at 0 (the middle one of the 121,
// the interval being symmetric about it), each the support above 10.
TEST(ProfileCurve, CoversTheIntervalWithAMargin) {
    const std::vector<ProfilePoint> curve = traceProfile(parabola, 100.0f, 20.0f, 90.202f, 109.798f);
    ASSERT_EQ(curve.size(), static_cast<size_t>(PROFILE_CURVE_POINTS));
    EXPECT_NEAR(curve.front().N, 90.202 - 4.899, 1e-3);
    EXPECT_NEAR(curve.back().N, 109.798 + 4.899, 1e-3);
    EXPECT_TRUE(std::is_sorted(curve.begin(), curve.end(),
                               [](const ProfilePoint& a, const ProfilePoint& b) { return a.N < b.N; }));
    const auto least = std::min_element(
        curve.begin(), curve.end(), [](const ProfilePoint& a, const ProfilePoint& b) { return a.support < b.support; });
    EXPECT_EQ(least->N, 100.0);
    EXPECT_EQ(least->support, 0.0);
    for (const ProfilePoint& p : curve) EXPECT_NEAR(p.support, (p.N - 100.0) * (p.N - 100.0) / 50.0, 1e-9) << p.N;
}

// No lower than M(t+1); without an upper end the curve reaches 5 N-hat c; a
// narrow interval still gets a margin of 2; points where the support is not
// finite are left out.
TEST(ProfileCurve, EdgesOfTheRange) {
    const auto atM = traceProfile(parabola, 100.0f, 95.0f, 96.0f, 104.0f);
    EXPECT_EQ(atM.front().N, 95.0);
    EXPECT_NEAR(atM.back().N, 106.0, 1e-4);  // margin max(2, 8/4)

    const auto open = traceProfile(parabola, 100.0f, 20.0f, 90.0f, std::nullopt);
    EXPECT_NEAR(open.back().N, 500.0, 1e-3);

    const auto partial =
        traceProfile([](float n) { return n < 100.0f ? std::nan("") : parabola(n); }, 100.0f, 20.0f, 90.0f, 110.0f);
    ASSERT_FALSE(partial.empty());
    EXPECT_EQ(partial.front().N, 100.0);
    for (const ProfilePoint& p : partial) EXPECT_TRUE(std::isfinite(p.support));
}

}  // namespace
}  // namespace ortolan
