#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/estimators/chaoh.h"
#include "engine/estimators/chaot.h"
#include "run_estimator.h"
#include "tests/engine/estimators/closed_form_extremes.h"

namespace ortolan {
namespace {

// A statistics record given by its counts: n(j), f(i) and z(j) for
// j, i = 1..t; M(t+1) = sum f(i) and n. = sum i f(i).
Stats countStats(const std::vector<int32_t>& n, const std::vector<int32_t>& f, const std::vector<int32_t>& z) {
    Stats s;
    s.ITT = static_cast<int32_t>(f.size());
    s.RTT = static_cast<float>(s.ITT);
    int32_t m = 0, captures = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        s.FK(k) = f[i];
        if (i < n.size()) s.NJ(k) = n[i];
        if (i < z.size()) s.ZJ(k) = z[i];
        m += f[i];
        captures += k * f[i];
    }
    s.RMT1 = static_cast<float>(m);
    s.NDOT = static_cast<float>(captures);
    s.MDOT = s.NDOT - s.RMT1;
    return s;
}

using Result = testing::EstimatorRun;

Result run(EstimatorRoutine estimator, const Stats& s) { return testing::runEstimator(estimator, s, "Chao test data"); }

const std::string TITLE_LINE = " Chao test data" + std::string(66, ' ');

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines) {
        if (l == text) return true;
    }
    return false;
}

// ---------------------------------------------------------------- CHAOH

TEST(Chaoh, WholePageOfTheWorkedExample) {
    // f(1) = 10, f(2) = 5, M(t+1) = 40: N-hat = 40 + 100/10 + 0.5 -> 50,
    // r = 2, V = 5 (16/4 + 8 + 4/2) = 70, SE = sqrt(70) = 8.36660; the
    // log-normal limits worked by hand 42.398 and 81.693 (f0 = 10,
    // C = exp(1.96 sqrt(ln 1.7)) = 4.169294); p = 115/(5 * 50) = 0.46.
    // Lines laid out by hand from the listing's layout.
    const Result r = run(CHAOH, countStats({20, 25, 30, 20, 20}, {10, 5, 10, 10, 5}, {2, 3, 1, 4, 0}));
    EXPECT_EQ(r.nhat, 50.0f);
    EXPECT_NEAR(r.se, 8.3666003f, 1e-5f);
    EXPECT_EQ(r.lower, 42);
    EXPECT_EQ(r.upper, 81);
    const std::vector<std::string> expected = {
        "<page>",
        " Population estimate under individual heterogeneity in capture probabilities. ",
        " See model M(h) of Chao (1989).",
        TITLE_LINE,
        "",
        " Number of trapping occasions was           5",
        " Number of animals captured, M(t+1), was    40",
        " Total number of captures, n., was         115",
        "",
        "",
        " Frequencies of capture, f(i)",
        "    i=   1   2   3   4   5",
        " f(i)=  10   5  10  10   5",
        " z(i)=   2   3   1   4   0",
        "",
        " Average probability of capture = 0.4600",
        "",
        "",
        " Population estimate is         50 with standard error    8.3666",
        "",
        " Approximate 95 percent confidence interval         42 to         81",
    };
    EXPECT_EQ(r.lines, expected);
}

TEST(Chaoh, DegenerateFrequencies) {
    struct Case {
        const char* what;
        Stats stats;
        float nhat;
        int32_t bound;
        const char* average;
    };
    const Case cases[] = {
        // No animal caught twice: N-hat = M(t+1) = 8, V = 0, the interval
        // collapses; p = 14/(3 * 8).
        {"f(2) = 0", countStats({5, 5, 4}, {6, 0, 2}, {}), 8.0f, 8, "0.5833"},
        // Frequencies without occasion counts: p = n./(t N-hat) =
        // 115/(5 * 50).
        {"no occasion counts", countStats({}, {10, 5, 10, 10, 5}, {}), 50.0f, -1, "0.4600"},
        // Nothing caught: N-hat 0, the average printed as 0.
        {"no animals", countStats({0, 0, 0}, {0, 0, 0}, {}), 0.0f, 0, "0.0000"},
    };
    for (const Case& c : cases) {
        const Result r = run(CHAOH, c.stats);
        EXPECT_EQ(r.nhat, c.nhat) << c.what;
        if (c.bound >= 0) {
            EXPECT_EQ(r.se, 0.0f) << c.what;
            EXPECT_EQ(r.lower, c.bound) << c.what;
            EXPECT_EQ(r.upper, c.bound) << c.what;
        }
        EXPECT_TRUE(contains(r.lines, std::string(" Average probability of capture = ") + c.average)) << c.what;
    }
}

// ---------------------------------------------------------------- CHAOT

TEST(Chaot, WholePage) {
    // t = 4, f = (6, 4, 3, 2), z = (3, 1, 0, 2), n = (6, 8, 9, 8), M = 15,
    // n. = 31, worked by hand: A = 9 + 1 + 0 + 4 = 14, B = 3*3 + 1*5 + 0 + 2*4
    // = 22, D = 9*3 + 25*1 + 0 + 16*2 = 84; N-hat = 15 + (36 - 14)/10 + 0.5
    // -> 17, f0 = 2; V = 2 + 4 (1/5 + 4/17) - (484/17 - 84)/25 = 5.962353,
    // SE = 2.441793; limits 15.3075 and 28.0066; p = 31/(4 * 17) = 0.45588;
    // p-hat = 6/17, 8/17, 9/17, 8/17. Lines laid out by hand.
    const Result r = run(CHAOT, countStats({6, 8, 9, 8}, {6, 4, 3, 2}, {3, 1, 0, 2}));
    EXPECT_EQ(r.nhat, 17.0f);
    EXPECT_NEAR(r.se, 2.441793f, 1e-5f);
    EXPECT_EQ(r.lower, 15);
    EXPECT_EQ(r.upper, 28);
    const std::vector<std::string> expected = {
        "<page>",
        " Population estimate under time variation in capture probability.",
        " See model M(t) of Chao (1989).",
        TITLE_LINE,
        "",
        " Number of trapping occasions was           4",
        " Number of animals captured, M(t+1), was    15",
        " Total number of captures, n., was          31",
        "",
        "",
        " Frequencies of capture, f(i)",
        "    i=   1   2   3   4",
        " f(i)=   6   4   3   2",
        "",
        " Average probability of capture = 0.4559",
        "",
        " p-hat(j) =  0.35 0.47 0.53 0.47",
        "",
        "",
        " Bias-corrected population estimate is         17 with standard error    2.4418",
        "",
        " Approximate 95 percent confidence interval         15 to         28",
    };
    EXPECT_EQ(r.lines, expected);
}

TEST(Chaot, SpecialCounts) {
    struct Case {
        const char* what;
        Stats stats;
        float nhat, se;
        int32_t lower, upper;
    };
    const Case cases[] = {
        // All z(j) = 0: M + f(1)^2/(2 (f(2) + 1)) = 15 + 36/10 -> 19 (the
        // variance then is f0 + f0^2 (1/5 + 4/19) = 10.568421, SE 3.250911;
        // limits 15.9906 and 31.1525).
        {"all z = 0", countStats({6, 8, 9, 8}, {6, 4, 3, 2}, {0, 0, 0, 0}), 19.0f, 3.2509108f, 15, 31},
        // f(2) = 0 divides by 1: z = (2, 1, 2), A = 9, N-hat = 7 + 16/2 -> 15,
        // f0 = 8, B = 16, D = 52, V = 8 + 64 (1 + 4/15) - (256/15 - 52) = 124,
        // SE = 11.135529; limits 8.0459 and 68.1928.
        {"f(2) = 0", countStats({4, 4, 3}, {5, 0, 2}, {2, 1, 2}), 15.0f, 11.135529f, 8, 68},
        // Nothing caught: N-hat 0; the variance (0/0 in the formula) is 0.
        {"no animals", countStats({0, 0, 0}, {0, 0, 0}, {0, 0, 0}), 0.0f, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        const Result r = run(CHAOT, c.stats);
        EXPECT_EQ(r.nhat, c.nhat) << c.what;
        EXPECT_NEAR(r.se, c.se, 1e-5f) << c.what;
        EXPECT_EQ(r.lower, c.lower) << c.what;
        EXPECT_EQ(r.upper, c.upper) << c.what;
    }
    const Result none = run(CHAOT, countStats({0, 0, 0}, {0, 0, 0}, {0, 0, 0}));
    EXPECT_TRUE(contains(none.lines, " Average probability of capture = 0.0000"));
    EXPECT_TRUE(contains(none.lines, " p-hat(j) =  0.00 0.00 0.00"));
}

TEST(Chaot, ProbabilitiesOfEighteenOccasionsWrap) {
    // t = 18, M(t+1) = 50 and f(1) = f(2) = 0, so N-hat = 50; n(j) = j gives
    // p-hat(j) = j/50: 14 values on the first line, 4 on a continuation line
    // that begins with 11 blanks.
    Stats s;
    s.ITT = 18;
    s.RTT = 18.0f;
    for (int j = 1; j <= 18; ++j) s.NJ(j) = j;
    s.FK(3) = 50;
    s.RMT1 = 50.0f;
    s.NDOT = 150.0f;
    const Result r = run(CHAOT, s);
    EXPECT_EQ(r.nhat, 50.0f);
    EXPECT_TRUE(
        contains(r.lines, " p-hat(j) =  0.02 0.04 0.06 0.08 0.10 0.12 0.14 0.16 0.18 0.20 0.22 0.24 0.26 0.28"));
    EXPECT_TRUE(contains(r.lines, "            0.30 0.32 0.34 0.36"));
}

TEST(ChaoEstimators, ExtremeData) {
    using namespace testing;
    struct Case {
        const char* what;
        EstimatorRoutine estimator;
        Stats stats;
        float nhat, se;
        int32_t lower, upper;
    };
    // By hand: with f(1) = f(2) = 0 (caught on every occasion) both give
    // M(t+1) with no variance. Singletons all on one occasion: CHAOH has
    // f(2) = 0 -> M; CHAOT has sum z^2 = f(1)^2, B = D = 0 -> M, V = 0.
    // No captures: N-hat 0 with variance 0 (CHAOT's formula would be 0/0).
    const Case cases[] = {
        {"M(h), caught on every occasion", CHAOH, allCaughtAlways(), 500.0f, 0.0f, 500, 500},
        {"M(t), caught on every occasion", CHAOT, allCaughtAlways(), 500.0f, 0.0f, 500, 500},
        {"M(h), singletons on one occasion", CHAOH, allOnFirstOccasion(), 500.0f, 0.0f, 500, 500},
        {"M(t), singletons on one occasion", CHAOT, allOnFirstOccasion(), 500.0f, 0.0f, 500, 500},
        {"M(h), one occasion", CHAOH, oneOccasion(), 10.0f, 0.0f, 10, 10},
        {"M(t), one occasion", CHAOT, oneOccasion(), 10.0f, 0.0f, 10, 10},
        {"M(h), nothing caught", CHAOH, nothingCaught(), 0.0f, 0.0f, 0, 0},
        {"M(t), nothing caught", CHAOT, nothingCaught(), 0.0f, 0.0f, 0, 0},
        {"M(h), no occasions", CHAOH, noOccasions(), 0.0f, 0.0f, 0, 0},
        {"M(t), no occasions", CHAOT, noOccasions(), 0.0f, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        const Result r = run(c.estimator, c.stats);
        EXPECT_EQ(r.nhat, c.nhat) << c.what;
        EXPECT_EQ(r.se, c.se) << c.what;
        EXPECT_EQ(r.lower, c.lower) << c.what;
        EXPECT_EQ(r.upper, c.upper) << c.what;
    }
    // Singletons spread over 18 occasions (z = 28 on 14 occasions, 27 on 4):
    // CHAOT's N-hat = 500 + (250000 - (14 * 784 + 4 * 729))/2 -> 118554; the
    // average probability n./(t N-hat) = 500/(18 * 118554) = 0.0002.
    const Result spread = run(CHAOT, onceEachSpread());
    EXPECT_EQ(spread.nhat, 118554.0f);
    EXPECT_TRUE(std::isfinite(spread.se));
    EXPECT_TRUE(contains(spread.lines, " Average probability of capture = 0.0002"));
}

}  // namespace
}  // namespace ortolan
