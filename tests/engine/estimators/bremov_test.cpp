#include "engine/estimators/bremov.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/likelihood/support_functions.h"
#include "run_estimator.h"
#include "tests/engine/estimators/stats_from_histories.h"
#include "tests/engine/estimators/support_functions_brute_force.h"
#include "tests/engine/estimators/support_functions_large_data.h"
#include "tests/engine/estimators/support_functions_page_match.h"

namespace ortolan {
namespace {

using Counts = std::vector<int32_t>;

// The record a reader of removal counts fills: n(j) = u(j), M(j+1) =
// M(j) + u(j), n. = M(t+1), M. = sum M(j).
Stats removalStats(const Counts& u) {
    Stats s;
    s.ITT = static_cast<int32_t>(u.size());
    s.RTT = static_cast<float>(u.size());
    int32_t m = 0, summ = 0;
    for (int j = 1; j <= s.ITT; ++j) {
        s.NJ(j) = u[j - 1];
        s.BIGM(j) = m;
        summ += m;
        m += u[j - 1];
    }
    s.BIGM(s.ITT + 1) = m;
    s.RMT1 = static_cast<float>(m);
    s.FK(1) = m;
    s.NDOT = s.RMT1;
    s.SUMM = static_cast<float>(summ);
    return s;
}

// The inputs of model k in the forms of the support function's own
// definition: C8 = sum_{j>=k} (M - M(j)), C10 = sum_{j>=k} M(j) + (M - M(k)),
// C0 = sum lnG(u(j) + 1).
H110Inputs modelInputs(const Stats& s, int32_t k) {
    H110Inputs in;
    in.k = k;
    const int32_t M = s.BIGM(s.ITT + 1);
    for (int j = 1; j <= s.ITT; ++j) {
        const int32_t u = s.BIGM(j + 1) - s.BIGM(j);
        in.C0 += std::lgamma(u + 1.0);
        if (j < k) in.u(j) = u;
        if (j >= k) {
            in.C8 += M - s.BIGM(j);
            in.C10 += s.BIGM(j);
        }
    }
    in.C10 += M - s.BIGM(k);
    return in;
}

using Result = testing::EstimatorRun;

Result run(const Stats& s, bool print = true) { return testing::runEstimator(BREMOV, s, "removal data", print); }

// Which model is kept, and its standard error, come from an independent
// Python reference (golden section on the generalized removal multinomial
// in double; the variance and the pooled chi-square of the models worked in
// double; chi-square tail by the regularized incomplete gamma). The kept
// model's N-hat is then the rounded minimiser of its support H110ML, found
// here by brute force, and its profile bounds the integer parts of the ends
// of the 1.92 rise (one below the first whole N within it, or M; the last
// whole N within it, or -1 when the rise is not reached by 20 N-hat).
// Expected values for the acceptance rule: P of models 1, 2, 3, ... from
// the reference.
TEST(RemovalModels, KeepsTheFirstAdequateModelAndMinimisesItsSupport) {
    const struct {
        const char* name;
        Stats stats;
        int32_t kept;
        double se;
    } cases[] = {
        // P = 0.994, 0.985, 0.939, 0.787, 0.474: model 1 fits.
        {"model 1 adequate", removalStats({50, 30, 20, 12, 9, 6, 3}), 1, 3.30576},
        // P = 0.114, 0.676, 0.734, 0.257: model 2 is adequate; the better
        // fit of model 3 is not taken.
        {"model 3 fits better than the adequate model 2", removalStats({40, 38, 13, 7, 3, 2}), 2, 1.05953},
        // P = 0.0138, 0.1555, 0.1254: model 2 improves on model 1, model 3
        // falls short of model 2.
        {"no adequate model, best P kept", removalStats({59, 16, 16, 15, 5}), 2, 16.69731},
        // P = 0.0611, 0.0574, 0.0768: model 2 is below the best so far,
        // model 3 above it.
        {"model 2 passed over, model 3 kept", removalStats({54, 49, 45, 38, 15}), 3, 15.11966},
        // P = 0.031, 0.117, 0.107, 0.778, 0.429; the support of model 4
        // stays within 1.92 up to 20 N-hat, so its upper bound is -1.
        {"model 4 adequate, no upper bound", removalStats({62, 67, 43, 17, 15, 11, 12}), 4, 47.49097},
        // Expected first captures below 2 from occasion 7 on are pooled.
        {"pooled tail", removalStats({40, 24, 14, 8, 5, 3, 2, 1, 1, 1}), 1, 0.83196},
        // Model 3 meets u(3) = 0 and ends the search; model 2 (P = 0.006)
        // fell short of model 1 (P = 0.0087).
        {"zero catch on occasion 3", removalStats({30, 15, 0, 8, 4, 1}), 1, 1.38589},
        // Behavioural capture histories, u = (15, 9, 3, 5, 1, 1).
        {"behaviour histories",
         testing::statsFromHistories({"100001", "100000", "000100", "000100", "110000", "010000", "010000",
                                      "010000", "010001", "001000", "100101", "010000", "110100", "011000",
                                      "100001", "001001", "110000", "010000", "100100", "100000", "010000",
                                      "010000", "100000", "100000", "100000", "000110", "000001", "000010",
                                      "110001", "100000", "000100", "000100", "100001", "001000"}),
         1, 1.26637},
        // P = 0.993, 0.992, ...: model 1 fits.
        {"500 animals, 18 occasions", testing::statsFromHistories(testing::largeHistories()), 1, 17.94151},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Stats& s = c.stats;
        H110Inputs in = modelInputs(s, c.kept);
        const auto F = [&s, &in](float n) { return H110ML(s, in, n); };
        const int32_t M = s.BIGM(s.ITT + 1);
        const testing::BruteForce bf = testing::bruteForce(F, M, 50 * M);
        const Result r = run(s);
        EXPECT_EQ(r.nhat, std::floor(bf.nc + 0.5));
        EXPECT_NEAR(r.se, c.se, 2e-3 * c.se);
        EXPECT_EQ(r.lower, bf.firstWithin == M ? M : bf.firstWithin - 1);
        EXPECT_EQ(r.upper, bf.lastWithin >= 20 * bf.nc ? -1 : bf.lastWithin);
        const auto& d = std::get<GeneralRemovalDetails>(r.estimate->details);
        EXPECT_EQ(d.keptModel, c.kept);
        EXPECT_TRUE(d.models[static_cast<size_t>(c.kept - 1)].accepted);
        EXPECT_EQ(r.estimate->profile.upper.found(), r.upper != -1);
    }
}

// The stop at a zero catch: model 3's row with only k and its minimiser
// (66.5718 by the reference), then the line naming occasion 3.
TEST(RemovalModels, ZeroCatchEndsTheSearch) {
    const Result r = run(removalStats({30, 15, 0, 8, 4, 1}));
    const auto row = std::find(r.lines.begin(), r.lines.end(), "  3     66.57");
    ASSERT_NE(row, r.lines.end());
    EXPECT_EQ(*(row + 1), "");
    EXPECT_EQ(*(row + 2), " No new animals captured on day  3.  Unable to complete anlysis.  Use estimates:");
    EXPECT_EQ(*(row + 6), " Population estimate is         59 with standard error     1.3857");
    // In the value: models 1 and 2 fitted, model 3 the stop, nothing after it.
    const auto& d = std::get<GeneralRemovalDetails>(r.estimate->details);
    ASSERT_EQ(d.models.size(), 3u);
    EXPECT_EQ(d.models[1].outcome, RemovalModel::Outcome::fitted);
    EXPECT_EQ(d.models[2].outcome, RemovalModel::Outcome::stopped);
    EXPECT_EQ(d.models[2].stopOccasion, 3);
    EXPECT_EQ(d.keptModel, 1);
}

// No model fitted: with t = 2 there is none to try; with (10, 10, 10, 10)
// both failure criteria are 0 (by hand: 3*10 + 10 - 10 - 3*10 and
// 2*10 + 0 - 2*10). No estimate and no SE (both handed on as 0); the
// bounds keep their values, and the printed intervals are M(t+1) for both
// ends.
TEST(RemovalModels, NoModelFitted) {
    const Result two = run(removalStats({10, 5}));
    EXPECT_EQ(two.nhat, 0.0f);
    EXPECT_FALSE(two.estimate->se);
    EXPECT_EQ(two.se, 0.0f);
    EXPECT_EQ(two.lower, 77);
    EXPECT_EQ(two.upper, 77);
    const auto has = [](const Result& r, const std::string& line) {
        return std::find(r.lines.begin(), r.lines.end(), line) != r.lines.end();
    };
    EXPECT_TRUE(has(two, " Population estimate is          0 with standard error     0.0000"));
    EXPECT_TRUE(has(two, " Approximate 95 percent confidence interval         15 to         15"));
    EXPECT_TRUE(has(two, " Profile likelihood interval          15 to         15"));

    const Result flat = run(removalStats({10, 10, 10, 10}));
    EXPECT_EQ(flat.nhat, 0.0f);
    EXPECT_EQ(flat.upper, 77);
    EXPECT_TRUE(has(flat, "    1  Failure criterion =    0  no estimates for this step."));
    EXPECT_TRUE(has(flat, "    2  Failure criterion =    0  no estimates for this step."));
}

// Pooling, from the reference: for 40, 24, 14, 8, 5, 3, 2, 1, 1, 1 model 1
// expects fewer than 2 first captures from occasion 7 on (and model 3 from
// occasion 8 on), so those occasions form one cell: X = 0.8571 with 5
// degrees of freedom, P = 0.97325 (X = 1.7492 with 8 unpooled); model 3:
// X = 0.7188 with 3, P = 0.86877 (1.5254 with 6 unpooled). The 32-bit
// minimiser moves P by a few 1.0E-4, far less than pooling does.
TEST(RemovalModels, PoolsSmallExpectedValuesBeyondOccasionKPlus3) {
    const Result r = run(removalStats({40, 24, 14, 8, 5, 3, 2, 1, 1, 1}));
    const struct {
        const char* lead;
        double X, P;
    } rows[] = {{"  1 ", 0.8571, 0.97325}, {"  3 ", 0.7188, 0.86877}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lead);
        const auto line = std::find_if(r.lines.begin(), r.lines.end(),
                                       [&](const std::string& l) { return l.rfind(row.lead, 0) == 0; });
        ASSERT_NE(line, r.lines.end());
        EXPECT_NEAR(std::stod(line->substr(25, 5)), row.X, 0.006);
        EXPECT_NEAR(std::stod(line->substr(30, 7)), row.P, 1e-3);
    }
}

// Every animal caught on all 5 occasions: u = (6, 0, 0, 0, 0). Model 1 has
// its maximum at N = M(t+1) = 6 (p = 1 there); models 2 and 3 have failure
// criteria (7 - 2j) u(j) summed from j = 2, and (8 - 2j) u(j) from j = 3,
// both 0. No animals: every failure criterion is 0, nothing is fitted.
TEST(RemovalModels, DegenerateRecords) {
    const Result all = run(removalStats({6, 0, 0, 0, 0}));
    EXPECT_EQ(all.nhat, 6.0f);
    EXPECT_EQ(all.lower, 6);
    EXPECT_NE(
        std::find(all.lines.begin(), all.lines.end(), "    2  Failure criterion =    0  no estimates for this step."),
        all.lines.end());
    Stats noAnimals;
    noAnimals.ITT = 5;
    noAnimals.RTT = 5.0f;
    const Result none = run(noAnimals);
    EXPECT_EQ(none.nhat, 0.0f);
    EXPECT_EQ(none.lower, 77);
}

std::vector<size_t> pageBreaks(const std::vector<std::string>& lines) {
    std::vector<size_t> at;
    for (size_t k = 0; k < lines.size(); ++k) {
        if (lines[k] == "<page>") at.push_back(k);
    }
    return at;
}

// Page breaks counted by hand. 18 occasions: the counter starts at 15 and
// every model row takes 3 lines (18 values, 7 + 7 + 4), so it reaches 55
// with the 14th row (15 + 42 = 57): a new page with the heading (6 lines)
// and the table heading (4 lines), and the counter at 8; rows 15 and 16 and
// the estimate lines bring it to 8 + 6 + 5 = 19, below 30, so the chart
// stays on that page. 10 occasions: 7 rows of 2 lines and a failure line
// (model 8) give 15 + 14 + 1 = 30, and the estimate lines 35: the chart
// goes on a new page after the heading.
TEST(RemovalModels, PageBreaks) {
    const Result tall = run(removalStats({60, 48, 38, 31, 25, 20, 16, 13, 10, 8, 7, 5, 4, 3, 3, 2, 2, 1}));
    std::vector<size_t> pages = pageBreaks(tall.lines);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(tall.lines[pages[1] - 3].substr(0, 3), " 14");
    EXPECT_EQ(tall.lines[pages[1] + 2], " Population estimation with variable probability removal estimator.");
    EXPECT_EQ(tall.lines[pages[1] + 9], "  k     N-hat   SE(N)  Chi-sq.  Prob.   Estimated p-bar(j),j=1,...,18");
    EXPECT_EQ(tall.lines[pages[1] + 11].substr(0, 3), " 15");
    EXPECT_EQ(tall.lines[pages[1] + 14].substr(0, 3), " 16");

    const Result chart = run(removalStats({40, 24, 14, 8, 5, 3, 2, 1, 1, 1}));
    pages = pageBreaks(chart.lines);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(chart.lines[pages[1] - 1].substr(0, 28), " Profile likelihood interval");
    EXPECT_EQ(chart.lines[pages[1] + 6], "");
    EXPECT_EQ(chart.lines[pages[1] + 10], " Histogram of u(j)");
}

TEST(RemovalModels, WritesNothingUnlessPrinting) {
    const Result r = run(removalStats({40, 38, 13, 7, 3, 2}), /*print=*/false);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.nhat, 103.0f);
    EXPECT_EQ(r.upper, 106);
}

// The whole page for removal counts 40, 38, 13, 7, 3, 2, checked by hand
// against the layout line by line: the model row is I2, F10.2, a blank,
// G11.3 (fixed form with 4 trailing blanks), F5.2, F7.4, two blanks and
// F6.3 values; the table heading ends in t as I2; 15 + 4 rows + 5 = 24 lines
// stay below 30, so the chart follows on the same page; largest count 40,
// so w = (10 + 40 - 1) div 10 = 4 and bars of 10, 10, 3, 2, 1, 1.
// Numbers from the independent Python reference: minimisers 104.9781,
// 103.2715, 103.6646, 103.1088; SE 1.9922, 1.0595, 1.5893, 1.2560;
// chi-square 7.4523, 1.5270, 0.6178, 1.2861; P 0.11383, 0.67606, 0.73427,
// 0.25677; p-bar(j) of each model as printed. Model 2 is kept: N-hat 103 =
// M(t+1), so the log-normal interval is 103 to 103; whole N within 1.92:
// 103..106. The rows and SE hang on the minimiser, which the 32-bit support
// fixes only to about 0.01, hence their tolerances.
TEST(RemovalModels, WholePage) {
    const Result r = run(removalStats({40, 38, 13, 7, 3, 2}));
    testing::expectPage(r.lines,
                        {
                            {"<page>"},
                            {""},
                            {" Population estimation with variable probability removal estimator."},
                            {" See M(bh) or removal models of the Monograph for details."},
                            {" removal data" + std::string(68, ' ')},
                            {""},
                            {""},
                            {""},
                            {" Occasion           j=    1   2   3   4   5   6"},
                            {" Total caught    M(j)=    0  40  78  91  98 101 103"},
                            {" Newly caught    u(j)=   40  38  13   7   3   2"},
                            {""},
                            {""},
                            {"  k     N-hat   SE(N)  Chi-sq.  Prob.   Estimated p-bar(j),j=1,..., 6"},
                            {""},
                            {"  1    104.98    1.99     7.45 0.1138   0.464 0.464 0.464 0.464 0.464 0.464", 0.011},
                            {"  2    103.27    1.06     1.53 0.6761   0.387 0.581 0.581 0.581 0.581 0.581", 0.011},
                            {"  3    103.66    1.59     0.62 0.7343   0.386 0.597 0.536 0.536 0.536 0.536", 0.011},
                            {"  4    103.11    1.26     1.29 0.2568   0.388 0.602 0.518 0.621 0.621 0.621", 0.011},
                            {""},
                            {""},
                            {""},
                            {" Population estimate is        103 with standard error     1.0595", 1e-3},
                            {""},
                            {" Approximate 95 percent confidence interval        103 to        103"},
                            {""},
                            {" Profile likelihood interval         103 to        106"},
                            {""},
                            {""},
                            {""},
                            {" Histogram of u(j)"},
                            {""},
                            {""},
                            {""},
                            {" Frequency     40   38   13    7    3    2"},
                            {" " + std::string(45, '-')},
                            {" Each * equals    4 points"},
                            {""},
                            {"       40       *    *                    "},
                            {"       36       *    *                    "},
                            {"       32       *    *                    "},
                            {"       28       *    *                    "},
                            {"       24       *    *                    "},
                            {"       20       *    *                    "},
                            {"       16       *    *                    "},
                            {"       12       *    *    *               "},
                            {"        8       *    *    *    *          "},
                            {"        4       *    *    *    *    *    *"},
                            {" " + std::string(45, '-')},
                        });
}

}  // namespace
}  // namespace ortolan
