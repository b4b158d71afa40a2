#include "engine/simulation/stats_calc.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

struct Result {
    float MEAN, SD, LOW, UPP;
    int32_t N;
};

Result calcOf(const std::vector<float>& values, int32_t K = 3) {
    Tallies tallies;
    for (const float v : values) STATS(tallies, v, K);
    Result r{};
    CALC(tallies, r.MEAN, r.SD, r.LOW, r.UPP, r.N, K);
    return r;
}

// Hand calculations. 400, 410, 420: mean 410, SD sqrt(200 / 2) = 10, bounds
// 410 -+ 4.303 * 10 / sqrt(3) = 410 -+ 24.8434. 1..31: mean 16, SD
// sqrt(31 * 32 / 12) = 9.092121, bounds 16 -+ 1.960 * 9.092121 / sqrt(31) =
// 16 -+ 3.200667. 1..30: mean 15.5, SD sqrt(30 * 31 / 12) = 8.803408, bounds
// 15.5 -+ 2.045 * 8.803408 / sqrt(30) = 15.5 -+ 3.286878.
TEST(Calc, MeanDeviationAndStudentBounds) {
    struct Case {
        std::vector<float> values;
        Result expected;
    };
    std::vector<float> to31, to30;
    for (int v = 1; v <= 31; ++v) to31.push_back(static_cast<float>(v));
    for (int v = 1; v <= 30; ++v) to30.push_back(static_cast<float>(v));
    const std::vector<Case> cases = {
        {{400, 410, 420}, {410.0f, 10.0f, 385.1566f, 434.8434f, 3}},
        {to31, {16.0f, 9.092121f, 12.799333f, 19.200667f, 31}},
        {to30, {15.5f, 8.803408f, 12.213122f, 18.786878f, 30}},
        // One value: the value itself, the rest 0.
        {{123.0f}, {123.0f, 0.0f, 0.0f, 0.0f, 1}},
        // Nothing tallied: all 0.
        {{}, {0.0f, 0.0f, 0.0f, 0.0f, 0}},
        // Interval lengths that are all 0: 0 whatever the count.
        {{0, 0, 0, 0}, {0.0f, 0.0f, 0.0f, 0.0f, 4}},
        // A sum that is not positive stops with the sum as the mean.
        {{-2.0f, 1.0f}, {-1.0f, 0.0f, 0.0f, 0.0f, 2}},
    };
    for (const Case& c : cases) {
        const Result r = calcOf(c.values);
        const std::string what = std::to_string(c.values.size()) + " values";
        EXPECT_EQ(r.N, c.expected.N) << what;
        EXPECT_NEAR(r.MEAN, c.expected.MEAN, 2e-4f) << what;
        EXPECT_NEAR(r.SD, c.expected.SD, 2e-4f) << what;
        EXPECT_NEAR(r.LOW, c.expected.LOW, 2e-4f) << what;
        EXPECT_NEAR(r.UPP, c.expected.UPP, 2e-4f) << what;
    }
}

// Equal values whose 32-bit sums leave SQRSUM - SUMS^2 / N below 0 give a
// deviation of 0, not a square root of a negative number.
TEST(Calc, EqualValuesGiveZeroDeviation) {
    const Result r = calcOf(std::vector<float>(7, 0.1f));
    EXPECT_EQ(r.N, 7);
    EXPECT_EQ(r.SD, 0.0f);
    EXPECT_NEAR(r.MEAN, 0.1f, 1e-7f);
    EXPECT_FLOAT_EQ(r.LOW, r.MEAN);
    EXPECT_FLOAT_EQ(r.UPP, r.MEAN);
}

// The square is formed in 64 bits before the 32-bit sum: 1 + 4097^2 =
// 16785410 is a 32-bit real, whereas the 32-bit square 16785408 plus 1
// would round back to 16785408.
TEST(Stats, SquareIsFormedInWiderPrecision) {
    Tallies tallies;
    STATS(tallies, 1.0f, 9);
    STATS(tallies, 4097.0f, 9);
    EXPECT_EQ(tallies.SQRSUM(9), 16785410.0f);
    EXPECT_EQ(tallies.SUMS(9), 4098.0f);
    EXPECT_EQ(tallies.COUNT(9), 2);
    EXPECT_EQ(tallies.COUNT(1), 0);
}

TEST(Calc, StudentTable) {
    EXPECT_EQ(studentT95(2), 12.706f);
    EXPECT_EQ(studentT95(3), 4.303f);
    EXPECT_EQ(studentT95(11), 2.228f);
    EXPECT_EQ(studentT95(30), 2.045f);
    EXPECT_EQ(studentT95(31), 1.960f);
    EXPECT_EQ(studentT95(5000), 1.960f);
}

}  // namespace
}  // namespace ortolan
