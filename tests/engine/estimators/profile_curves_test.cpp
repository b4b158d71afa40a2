#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/estimators/bremov.h"
#include "engine/estimators/darroh.h"
#include "engine/estimators/null_.h"
#include "engine/estimators/removl.h"
#include "run_estimator.h"
#include "tests/engine/estimators/small_data_sets.h"
#include "tests/engine/estimators/stats_from_histories.h"

namespace ortolan {
namespace {

// The profile curve of each likelihood estimator agrees with its profile
// interval, which the root finder found on its own: the bounds are the
// integer parts of the two points where the support has risen by 1.92, so
// the support is at least 1.92 at and below the lower bound (unless that is
// M(t+1)), at most 1.92 from one above it to the upper bound, and at least
// 1.92 from one above the upper bound on. The curve's least value is 0, at
// the unrounded minimiser. Tolerance: the root finder works on 32-bit
// values, whose last unit near the minimum is some 1.0E-5 of support.
TEST(ProfileCurves, AgreeWithTheProfileIntervals) {
    const struct {
        const char* name;
        EstimatorRoutine estimator;
        Stats stats;
    } cases[] = {
        {"M(o)", NULL_, testing::statsFromHistories(testing::kConstant)},
        {"M(t)", DARROH, testing::statsFromHistories(testing::kTimeVarying)},
        {"M(b)", REMOVL, testing::statsFromHistories(testing::kBehaviour)},
        {"M(bh)", BREMOV, testing::statsFromHistories(testing::kBehaviour)},
    };
    constexpr double kRise = 1.92, kSlack = 1e-3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::EstimatorRun r = testing::runEstimator(c.estimator, c.stats, c.name, false);
        const Estimate& e = *r.estimate;
        ASSERT_TRUE(e.profile.lower.found() && e.profile.upper.found());
        const auto& curve = e.profileCurve;
        ASSERT_GE(curve.size(), 100u);
        const double lower = e.profile.lower.value, upper = e.profile.upper.value;
        const double M = c.stats.RMT1;
        EXPECT_LE(curve.front().N, std::max(M, lower - 2.0));
        EXPECT_GE(curve.back().N, upper + 2.0);
        for (const ProfilePoint& p : curve) {
            if (p.N <= lower && lower > M) {
                EXPECT_GE(p.support, kRise - kSlack) << p.N;
            }
            if (p.N >= lower + 1.0 && p.N <= upper) {
                EXPECT_LE(p.support, kRise + kSlack) << p.N;
            }
            if (p.N >= upper + 1.0) {
                EXPECT_GE(p.support, kRise - kSlack) << p.N;
            }
            EXPECT_GE(p.support, -kSlack) << p.N;
        }
        EXPECT_TRUE(std::any_of(curve.begin(), curve.end(), [](const ProfilePoint& p) { return p.support == 0.0; }));
    }
}

// The simulation asks for no curve; the closed-form estimators have none.
TEST(ProfileCurves, OnlyWhenAskedFor) {
    const Stats s = testing::statsFromHistories(testing::kConstant);
    Control io;
    io.PRINT = false;
    MemoryResultWriter out;
    EstimatorContext quiet{s, io, out, /*profileCurves=*/false};
    EXPECT_TRUE(NULL_(quiet, makeTitle("")).profileCurve.empty());
    EXPECT_FALSE(testing::runEstimator(NULL_, s, "", false).estimate->profileCurve.empty());
}

}  // namespace
}  // namespace ortolan
