#include "engine/likelihood/lognormal_interval.h"

#include <cmath>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

TEST(LognormalInterval, MatchesTheFormulaWorkedByHand) {
    // N-hat 50, M 40, var 70 (the Chao M(h) example): f0 = 10,
    // C = exp(1.96 sqrt(ln 1.7)) = exp(1.427746) = 4.169294, so the limits
    // are 40 + 10 / 4.169294 = 42.3985 and 40 + 41.69294 = 81.6929.
    const LognormalLimits limits = lognormalLimits(50.0f, 40.0f, 70.0f, 0x1p-20f);
    EXPECT_NEAR(limits.lower, 42.3985f, 1e-3f);
    EXPECT_NEAR(limits.upper, 81.6929f, 1e-3f);
    const IntervalBounds bounds = lognormalInterval(50.0f, 40.0f, 70.0f, 0x1p-20f);
    EXPECT_EQ(bounds.lower, 42);
    EXPECT_EQ(bounds.upper, 81);
}

TEST(LognormalInterval, NoAnimalLeftUncaughtGivesMBothTimes) {
    const IntervalBounds none = lognormalInterval(40.0f, 40.0f, 5.0f, 0x1p-20f);
    EXPECT_EQ(none.lower, 40);
    EXPECT_EQ(none.upper, 40);
    // At the tolerance itself: no interval when it must be exceeded, an
    // interval when it only must be reached.
    const float m = 1.0f, nhat = 1.0f + 0x1p-20f;
    EXPECT_EQ(lognormalLimits(nhat, m, 1.0f, 0x1p-20f).upper, m);
    EXPECT_GT(lognormalLimits(nhat, m, 1.0f, 0x1p-20f, true).upper, m);
}

}  // namespace
}  // namespace ortolan
