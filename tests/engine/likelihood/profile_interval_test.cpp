#include "engine/likelihood/profile_interval.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

constexpr float kTol1 = 0x1p-20f;

// A parabola with its minimum 0 at 50: F rises by 1.92 at 50 -+ sqrt(96),
// that is at 40.20204 and 59.79796 (hand calculation).
double parabola(float x) { return (x - 50.0) * (x - 50.0) / 50.0; }

// False position on the long upper bracket [50, 1000] creeps up on the root
// from one side and stops once a step moves by less than TOL, about 0.005
// short of it here; hence the tolerance.
TEST(ProfileInterval, RootsOfTheRiseOnEitherSide) {
    const ProfileLimits limits = profileLimits(parabola, 50.0f, 30.0f, 50.0f, kTol1);
    EXPECT_NEAR(limits.lower, 50.0 - std::sqrt(96.0), 1e-2);
    EXPECT_NEAR(limits.upper, 50.0 + std::sqrt(96.0), 1e-2);
    const IntervalBounds bounds = profileBounds(limits);
    EXPECT_EQ(bounds.lower, 40);
    EXPECT_EQ(bounds.upper, 59);
}

TEST(ProfileInterval, UnbracketedEnds) {
    // M within the rise: no sign change on [M, N], the lower end is M.
    EXPECT_EQ(profileLimits(parabola, 50.0f, 45.0f, 50.0f, kTol1).lower, 45.0f);
    // N-hat = M (every animal caught): the lower bracket is a single point.
    EXPECT_EQ(profileLimits(parabola, 50.0f, 50.0f, 50.0f, kTol1).lower, 50.0f);
    // A support that rises by only 0.01 ln 20 up to 20 N: the upper end is
    // -1, and so is its integer part.
    const auto flat = [](float x) { return 0.01 * std::log(static_cast<double>(x)); };
    const ProfileLimits limits = profileLimits(flat, 50.0f, 30.0f, 50.0f, kTol1);
    EXPECT_EQ(limits.upper, -1.0f);
    EXPECT_EQ(profileBounds(limits).upper, -1);
    // Ends that no integer holds give the processor's integer indefinite,
    // not undefined behaviour.
    EXPECT_EQ(profileBounds({NAN, INFINITY}).lower, profileBounds({NAN, INFINITY}).upper);
}

TEST(ProfileInterval, DebugLinesCarryTheSupportAtTheMinimumAndTheEnds) {
    MemoryResultWriter out;
    writeProfileDebugLines(out, supportAtEnds(parabola, 0.0f, {40.20204f, 59.79796f}));
    const auto lines = out.lines();
    ASSERT_EQ(lines.size(), 3u);
    const std::string labels[] = {" log-likelihood = ", " lower log-likelihood = ", " upper log-likelihood = "};
    const double values[] = {0.0, 1.92, 1.92};  // F at the ends is the rise, by construction
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(lines[k]);
        ASSERT_EQ(lines[k].rfind(labels[k], 0), 0u);
        EXPECT_NEAR(std::stod(lines[k].substr(labels[k].size())), values[k], 1e-5);
    }
}

}  // namespace
}  // namespace ortolan
