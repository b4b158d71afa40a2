#include "engine/estimators/chaoth.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_estimator.h"
#include "tests/engine/estimators/closed_form_extremes.h"
#include "tests/engine/estimators/stats_from_histories.h"

namespace ortolan {
namespace {

using testing::statsFromHistories;

// 48 animals on 6 occasions, drawn with occasion effects (0.2, 0.4, 0.25,
// 0.5, 0.3, 0.45) times an animal effect of 0.3, 0.8 or 1.6: time variation
// and heterogeneity. f = (11, 11, 15, 7, 3, 1), n = (14, 23, 16, 29, 16, 29).
const std::vector<std::string> MTH_DATA = {
    "000001", "011111", "011101", "111111", "001101", "001011", "000110", "000010", "100011", "100000",
    "011101", "101101", "100100", "110100", "100100", "000100", "000111", "010101", "000100", "010111",
    "010001", "000010", "000010", "100101", "101111", "000001", "010100", "011011", "000111", "011000",
    "011101", "110111", "010101", "000100", "010101", "011100", "010010", "011100", "000101", "100101",
    "000001", "011101", "010001", "010000", "110010", "101000", "101001", "010001"};

// 25 animals on 5 occasions with a constant capture probability: the second
// and third estimates find no heterogeneity (gamma^2 = 0).
const std::vector<std::string> M0_DATA = {
    "10010", "00011", "00010", "01001", "10001", "01100", "11101", "10001", "00110", "01100", "10000", "01100", "01100",
    "00010", "00010", "01000", "10010", "01000", "00111", "10011", "10110", "01101", "10010", "11011", "00100"};

using Result = testing::EstimatorRun;

Result run(const Stats& s, bool print = true) { return testing::runEstimator(CHAOTH, s, "M(th) test data", print); }

// The rows of the estimate table, read back from the columns the layout
// gives them: gamma^2 in columns 19-24, n-hat in 26-35, se in 42-51.
struct Row {
    double gamma2, nhat, se;
};

std::vector<Row> tableRows(const std::vector<std::string>& lines) {
    std::vector<Row> rows;
    for (size_t k = 0; k + 1 < lines.size(); ++k) {
        if (lines[k].rfind("    Estimator", 0) != 0) continue;
        for (size_t r = k + 2; r < lines.size() && lines[r].size() == 51; ++r) {
            const std::string& l = lines[r];
            rows.push_back({std::stod(l.substr(18, 6)), std::stod(l.substr(25, 10)), std::stod(l.substr(41, 10))});
        }
    }
    return rows;
}

// Expected values from a short Python script in double precision written
// for these tests: N-hat_k as a function of the frequencies f(i) and of the
// occasion counts n(j) (S depending on the n(j) alone), its derivatives by
// central finite differences (step 1E-5), and the variance as the quadratic
// form g' Sigma g with the covariance matrix of (f, n) entered element by
// element (f(i)(1 - f(i)/N) and -f(i)f(k)/N, n(j)(1 - n(j)/N), PAIRS - n n/N,
// FDAY - f n/N), PAIRS and FDAY counted from the histories by the script.
TEST(Chaoth, ThreeEstimatesAgainstAnIndependentComputation) {
    struct Case {
        const char* what;
        const std::vector<std::string>& data;
        Row rows[3];
        float nhat, se;
        int32_t lower, upper;
    };
    const Case cases[] = {
        {"time variation and heterogeneity",
         MTH_DATA,
         {{0.137759, 54.210767, 3.821167}, {0.096180, 51.747199, 3.256892}, {0.138740, 54.269373, 3.923289}},
         54.0f,
         3.923289f,
         49,   // 49.8633
         67},  // 67.3203
        {"no heterogeneity in rows 2 and 3",
         M0_DATA,
         {{0.004992, 29.017777, 3.186720}, {0.0, 25.5, 1.781657}, {0.0, 26.5625, 2.263416}},
         27.0f,
         2.263416f,
         25,   // 25.3374
         36},  // 36.8565
    };
    for (const Case& c : cases) {
        const Result r = run(statsFromHistories(c.data));
        EXPECT_EQ(r.nhat, c.nhat) << c.what;
        EXPECT_NEAR(r.se, c.se, 2e-4 * c.se) << c.what;
        EXPECT_EQ(r.lower, c.lower) << c.what;
        EXPECT_EQ(r.upper, c.upper) << c.what;
        const std::vector<Row> rows = tableRows(r.lines);
        ASSERT_EQ(rows.size(), 3u) << c.what;
        for (int k = 0; k < 3; ++k) {
            // The printed values carry 4 and 2 decimals.
            EXPECT_NEAR(rows[k].gamma2, c.rows[k].gamma2, 0.5e-4 + 1e-6) << c.what << ", row " << k + 1;
            EXPECT_NEAR(rows[k].nhat, c.rows[k].nhat, 0.5e-2 + 1e-6) << c.what << ", row " << k + 1;
            EXPECT_NEAR(rows[k].se, c.rows[k].se, 0.5e-2 + 1e-6) << c.what << ", row " << k + 1;
        }
    }
}

TEST(Chaoth, NegativeVarianceWithoutHeterogeneityBecomesTol2) {
    // Three animals each caught twice on 3 occasions: f = (0, 3, 0),
    // n = (2, 2, 2), D = 6, L = 6, S = 12. Rows 2 and 3: C = 1 + 3/6 = 1.5,
    // N0 = 2, gamma^2 = 2 * 6/24 - 1 < 0 -> 0; A(2) = (12 * 9 - 54)/81 = 2/3,
    // V = 3 * 4/9 - 4/2 = -2/3 < 0, so V = 1E-07 and SE = 3.1623E-4 (by
    // hand). N-hat = 2 lies below M(t+1) = 3: the interval is 3 to 3.
    const Result r = run(statsFromHistories({"110", "011", "101"}));
    EXPECT_EQ(r.nhat, 2.0f);
    EXPECT_NEAR(r.se, std::sqrt(1.0e-7f), 1e-9f);
    EXPECT_EQ(r.lower, 3);
    EXPECT_EQ(r.upper, 3);
}

TEST(Chaoth, DegenerateDataGiveNoEstimate) {
    Stats noAnimals;
    noAnimals.ITT = 4;
    noAnimals.RTT = 4.0f;
    struct Case {
        Stats stats;
        const char* line;
        bool table;  // rows computed before the fault
    };
    const Case cases[] = {
        {statsFromHistories({"11", "10", "01"}), " Fewer than three trapping occasions: no estimate under model M(th).",
         false},
        {noAnimals, " No animals captured: no estimate under model M(th).", false},
        {statsFromHistories({"0100", "0100", "0100"}),
         " All captures were made on one occasion: no estimate under model M(th).", false},
        {statsFromHistories({"1000", "0100", "0010", "0001", "1000"}),
         " No animal was recaptured: no estimate under model M(th).", false},
        // t = 3 with nobody caught exactly twice: the third coverage estimate
        // is 1 - (f1 + 6 f3/2)/(f1 + 3 f3) = 0; rows 1 and 2 are printed.
        {statsFromHistories({"111", "100", "010"}),
         " The estimated sample coverage is zero: no estimate under model M(th).", true},
    };
    for (const Case& c : cases) {
        const Result r = run(c.stats);
        EXPECT_EQ(r.nhat, 0.0f) << c.line;
        EXPECT_FALSE(r.estimate->se) << c.line;
        EXPECT_EQ(r.se, 0.0f) << c.line;
        const int32_t m = static_cast<int32_t>(c.stats.RMT1);
        EXPECT_EQ(r.lower, m) << c.line;
        EXPECT_EQ(r.upper, m) << c.line;
        ASSERT_GE(r.lines.size(), 2u);
        EXPECT_EQ(r.lines.back(), c.line);
        EXPECT_EQ(r.lines[r.lines.size() - 2], "");
        EXPECT_EQ(tableRows(r.lines).size(), c.table ? 2u : 0u) << c.line;
        EXPECT_EQ(std::get<ChaoThDetails>(r.estimate->details).rows.size(), c.table ? 2u : 0u) << c.line;
        EXPECT_TRUE(run(c.stats, false).lines.empty());
    }
}

TEST(Chaoth, WholePage) {
    // The first data set above; every line laid out by hand from the
    // listing's layout, the numbers those of the Python script rounded to
    // the printed decimals; p-hat(j) = n(j)/54.
    const Result r = run(statsFromHistories(MTH_DATA));
    const std::vector<std::string> expected = {
        "<page>",
        " Population estimate under time variation and",
        " individual heterogeneity in capture probabilies.",
        " See model M(th) of Chao et al. (In Press).",
        " M(th) test data" + std::string(65, ' '),
        "",
        " Number of trapping occasions was           6",
        " Number of animals captured, M(t+1), was    48",
        " Total number of captures, n., was         127",
        "",
        " Frequencies of capture, f(i)",
        "    i=   1   2   3   4   5  6",
        " f(i)=  11  11  15   7   3  1",
        "",
        "",
        "    Estimator      Gamma     n-hat          se(n-hat)",
        "    --------------------------------------------------",
        "        1         0.1378      54.21            3.82",
        "        2         0.0962      51.75            3.26",
        "        3         0.1387      54.27            3.92",
        "",
        " p-hat(j) =  0.26 0.43 0.30 0.54 0.30 0.54",
        "",
        "",
        " Bias-corrected population estimate is         54 with standard error    3.9233",
        "",
        " Approximate 95 percent confidence interval         49 to         67",
    };
    EXPECT_EQ(r.lines, expected);
}

TEST(Chaoth, ProbabilitiesOfEighteenOccasionsWrap) {
    // 18 occasions: 13 values of p-hat on the first line, the other 5 on a
    // continuation line of 15 blanks. Animals caught on occasions j and j+1
    // (j = 1..17) and on 1, 3, 5: only the layout of the line is checked.
    std::vector<std::string> h;
    for (int j = 0; j < 17; ++j) {
        std::string s(18, '0');
        s[j] = s[j + 1] = '1';
        h.push_back(s);
    }
    h.push_back("101010000000000000");
    const Result r = run(statsFromHistories(h));
    ASSERT_GT(r.nhat, 0.0f);
    size_t k = 0;
    while (k < r.lines.size() && r.lines[k].rfind(" p-hat(j) = ", 0) != 0) ++k;
    ASSERT_LT(k + 1, r.lines.size());
    EXPECT_EQ(r.lines[k].size(), 12u + 13 * 5);
    EXPECT_EQ(r.lines[k + 1].substr(0, 15), std::string(15, ' '));
    EXPECT_EQ(r.lines[k + 1].size(), 15u + 5 * 5);
}

TEST(Chaoth, ExtremeData) {
    using namespace testing;
    // Caught on every occasion: f(18) = 500 only, so C = 1 for all three
    // estimates, N0 = 500, and N0 L/(2S) = 500 * 153000/(81E6 - 4.5E6) = 1:
    // gamma^2 = 0 (up to rounding) and N-hat = 500 = M(t+1), an interval of
    // 500 to 500; the variance is 0 up to rounding (A(18) = 1 gives
    // 500 - 500^2/500), so SE is at most sqrt(TOL2) plus rounding.
    const Result always = run(allCaughtAlways());
    EXPECT_EQ(always.nhat, 500.0f);
    EXPECT_LT(always.se, 0.1f);
    EXPECT_EQ(always.lower, 500);
    EXPECT_EQ(always.upper, 500);
    // The other extremes make a divisor zero.
    const struct {
        Stats stats;
        const char* line;
    } none[] = {
        {allOnFirstOccasion(), " All captures were made on one occasion: no estimate under model M(th)."},
        {onceEachSpread(), " No animal was recaptured: no estimate under model M(th)."},
        {nothingCaught(), " No animals captured: no estimate under model M(th)."},
        {oneOccasion(), " Fewer than three trapping occasions: no estimate under model M(th)."},
        {noOccasions(), " Fewer than three trapping occasions: no estimate under model M(th)."},
    };
    for (const auto& c : none) {
        const Result r = run(c.stats);
        EXPECT_EQ(r.nhat, 0.0f) << c.line;
        EXPECT_EQ(r.lines.back(), c.line);
    }
}

}  // namespace
}  // namespace ortolan
