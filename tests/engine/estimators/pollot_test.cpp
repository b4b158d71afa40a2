#include "engine/estimators/pollot.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_estimator.h"
#include "tests/engine/estimators/closed_form_extremes.h"

namespace ortolan {
namespace {

// The statistics record as the reader of removal counts fills it: n(j) =
// u(j), M(1) = 0, M(j+1) = M(j) + u(j), f(1) = n. = M(t+1).
Stats removalStats(const std::vector<int32_t>& u) {
    Stats s;
    s.ITT = static_cast<int32_t>(u.size());
    s.RTT = static_cast<float>(s.ITT);
    s.BIGM(1) = 0;
    for (int j = 1; j <= s.ITT; ++j) {
        s.NJ(j) = u[j - 1];
        s.BIGM(j + 1) = s.BIGM(j) + u[j - 1];
    }
    s.RMT1 = static_cast<float>(s.BIGM(s.ITT + 1));
    s.FK(1) = s.BIGM(s.ITT + 1);
    s.NDOT = s.RMT1;
    return s;
}

using Result = testing::EstimatorRun;

Result run(const Stats& s, bool print = true) { return testing::runEstimator(POLLOT, s, "Removal test data", print); }

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines) {
        if (l == text) return true;
    }
    return false;
}

TEST(Pollot, WholePageOfTheWorkedExample) {
    // u = (20, 15, 10, 5): N-hat = 4 * 5 + 45 = 65, V = 3 * 4 * 5 = 60,
    // SE = 7.745967, f0 = 15; by hand C = exp(1.96 sqrt(ln(1 + 60/225))) =
    // 2.593398, limits 50 + 15/C = 55.784 and 50 + 15 C = 88.900. Every line
    // laid out by hand from the listing's layout; the chart: largest count 20
    // gives 2 counts per "*" and bars of 10, 8, 5 and 3 symbols.
    const Result r = run(removalStats({20, 15, 10, 5}));
    EXPECT_EQ(r.nhat, 65.0f);
    EXPECT_NEAR(r.se, 7.745967f, 1e-5f);
    EXPECT_EQ(r.lower, 55);
    EXPECT_EQ(r.upper, 88);
    const std::vector<std::string> expected = {
        "<page>",
        "",
        " Population estimation with variable probability removal estimator.",
        " See Pollock and Otto Biometrics 1983 for details.",
        " Removal test data" + std::string(63, ' '),
        "",
        "",
        "",
        " Occasion           j=    1   2   3   4",
        " Total caught    M(j)=    0  20  35  45  50",
        " Newly caught    u(j)=   20  15  10   5",
        "",
        "",
        "",
        " Population estimate is         65 with standard error     7.7460",
        "",
        " Approximate 95 percent confidence interval         55 to         88",
        "",
        "",
        "",
        " Histogram of u(j)",
        "",
        "",
        "",
        " Frequency     20   15   10    5",
        " -----------------------------------",
        " Each * equals    2 points",
        "",
        "       20       *               ",
        "       18       *               ",
        "       16       *    *          ",
        "       14       *    *          ",
        "       12       *    *          ",
        "       10       *    *    *     ",
        "        8       *    *    *     ",
        "        6       *    *    *    *",
        "        4       *    *    *    *",
        "        2       *    *    *    *",
        " -----------------------------------",
    };
    EXPECT_EQ(r.lines, expected);
}

TEST(Pollot, SpecialCounts) {
    struct Case {
        const char* what;
        std::vector<int32_t> u;
        float nhat, se;
        int32_t lower, upper;
        bool message;  // no new animals on the last occasion
    };
    const Case cases[] = {
        // u(t) = 0: N-hat = 3 * 0 + 30 = M(t+1), no variance, no width.
        {"nothing new last", {20, 10, 0}, 30.0f, 0.0f, 30, 30, true},
        // t = 1: N-hat = u(1), V = 0 * 1 * 12 = 0, f0 = 0: both bounds M(2).
        {"one occasion", {12}, 12.0f, 0.0f, 12, 12, false},
        // No animals: every u(j) = 0, N-hat = 0 ("no estimate").
        {"no animals", {0, 0, 0}, 0.0f, 0.0f, 0, 0, true},
        // No occasions: no last occasion, nothing new on it.
        {"no occasions", {}, 0.0f, 0.0f, 0, 0, true},
    };
    for (const Case& c : cases) {
        const Result r = run(removalStats(c.u));
        EXPECT_EQ(r.nhat, c.nhat) << c.what;
        EXPECT_EQ(r.se, c.se) << c.what;
        EXPECT_EQ(r.lower, c.lower) << c.what;
        EXPECT_EQ(r.upper, c.upper) << c.what;
        EXPECT_EQ(contains(r.lines, "     No newly caught individuals on last occasion."), c.message) << c.what;
        EXPECT_EQ(contains(r.lines, "     Variance ZERO, confidence interval width of ZERO."), c.message) << c.what;
        EXPECT_TRUE(run(removalStats(c.u), false).lines.empty()) << c.what;
    }
}

TEST(Pollot, RowsOfFourteenValues) {
    // t = 14, one new animal per occasion: the occasion and u rows fit in
    // one row each, the M row has 15 values and puts M(15) = 14 on a
    // continuation row of 23 blanks. N-hat = 14 * 1 + 13 = 27,
    // SE = sqrt(13 * 14) = 13.490738.
    const Result r = run(removalStats(std::vector<int32_t>(14, 1)));
    EXPECT_EQ(r.nhat, 27.0f);
    EXPECT_NEAR(r.se, 13.490738f, 1e-5f);
    std::string occasions = " Occasion           j= ", totals = " Total caught    M(j)= ",
                newly = " Newly caught    u(j)= ";
    for (int j = 1; j <= 14; ++j) {
        occasions += (j < 10 ? "   " : "  ") + std::to_string(j);
        totals += (j - 1 < 10 ? "   " : "  ") + std::to_string(j - 1);
        newly += "   1";
    }
    const std::vector<std::string> rows = {occasions, totals, std::string(23, ' ') + "  14", newly};
    auto at = std::find(r.lines.begin(), r.lines.end(), occasions);
    ASSERT_NE(at, r.lines.end());
    EXPECT_EQ(std::vector<std::string>(at, at + 4), rows);
}

TEST(Pollot, ExtremeData) {
    using namespace testing;
    struct Case {
        const char* what;
        Stats stats;
        float nhat, se;
        int32_t lower, upper;
    };
    // By hand: every animal new on the first occasion gives u(t) = 0 and
    // N-hat = M(t) = 500. Singletons spread over 18 occasions: u(18) = 27,
    // U = 473, N-hat = 18 * 27 + 473 = 959, V = 17 * 18 * 27 = 8262,
    // SE = 90.895544, limits (Python, the log-normal formula) 812.51 and
    // 1174.16.
    const Case cases[] = {
        {"caught on every occasion", allCaughtAlways(), 500.0f, 0.0f, 500, 500},
        {"singletons on one occasion", allOnFirstOccasion(), 500.0f, 0.0f, 500, 500},
        {"singletons spread", onceEachSpread(), 959.0f, 90.895544f, 812, 1174},
        {"one occasion", oneOccasion(), 10.0f, 0.0f, 10, 10},
        {"nothing caught", nothingCaught(), 0.0f, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        const Result r = run(c.stats);
        EXPECT_EQ(r.nhat, c.nhat) << c.what;
        EXPECT_NEAR(r.se, c.se, 1e-4f) << c.what;
        EXPECT_EQ(r.lower, c.lower) << c.what;
        EXPECT_EQ(r.upper, c.upper) << c.what;
    }
}

}  // namespace
}  // namespace ortolan
