#include "engine/estimators/darroh.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/likelihood/support_functions.h"
#include "run_estimator.h"
#include "small_data_sets.h"
#include "tests/engine/estimators/stats_from_histories.h"
#include "tests/engine/estimators/support_functions_brute_force.h"
#include "tests/engine/estimators/support_functions_large_data.h"
#include "tests/engine/estimators/support_functions_page_match.h"

namespace ortolan {
namespace {

using testing::Histories;
using testing::kBehaviour;
using testing::kConstant;
using testing::kTimeVarying;

// The small data sets of small_data_sets.h, and (seed 18) 18 occasions with
// p(j) between 0.04 and 0.16, two of them without captures.
const Histories kEighteen = {"000000001000000000", "000000000000100000", "001000000000000000", "000000000000100101",
                             "000000010000000001", "000000000000001000", "000100000000010010", "001000000000100001",
                             "000000001100100001", "000100000000100000", "000000100100000000", "000000010100000000",
                             "001000000000001000", "000000000000000001", "000000010000000000", "000000010000100000",
                             "000000000100000001", "000000000000100000", "011000000100101000", "000000000000001000",
                             "000000000100000000", "000000000000001000", "000100000000000000", "000000100000001000",
                             "000100000100000010", "000001010000000000", "010000000000001000", "000101110000100000",
                             "010000000000000000", "001010010000000000", "000000000000010001", "000010000000000000"};

Histories repeat(std::initializer_list<std::pair<int, const char*>> groups) {
    Histories h;
    for (const auto& [count, history] : groups) h.insert(h.end(), count, history);
    return h;
}

const Histories kLarge = testing::largeHistories();

using Result = testing::EstimatorRun;

Result run(const Stats& s, bool print = true) { return testing::runEstimator(DARROH, s, "eighteen occasions", print); }

// N-hat is the whole N of least support H001ML (brute force); the profile
// bounds are the integer parts of the ends of the 1.92 rise (one below the
// first whole N within it, or M when M itself is within it; the last whole
// N within it); SE is Darroch's variance 1 / (1/(N - M) + (t - 1)/N -
// sum 1/(N - n(j))) worked in 64 bits at the brute-force minimiser (the
// 32-bit support is flat to about 0.02 in N there, hence the tolerance).
TEST(DarrochEstimator, MinimisesTheSupportOverWholeN) {
    const struct {
        const char* name;
        const Histories* histories;
    } cases[] = {{"constant", &kConstant},
                 {"time-varying", &kTimeVarying},
                 {"behaviour", &kBehaviour},
                 {"eighteen occasions", &kEighteen},
                 {"500 animals, 18 occasions", &kLarge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Stats s = testing::statsFromHistories(*c.histories);
        const auto F = [&s](float n) { return H001ML(s, n); };
        const int32_t M = s.BIGM(s.ITT + 1);
        const testing::BruteForce bf = testing::bruteForce(F, M, 20 * M);
        const Result r = run(s);
        EXPECT_EQ(r.nhat, static_cast<float>(bf.best));
        EXPECT_EQ(r.lower, bf.firstWithin == M ? M : bf.firstWithin - 1);
        EXPECT_EQ(r.upper, bf.lastWithin);
        double sum = 0.0;
        for (int j = 1; j <= s.ITT; ++j) sum += 1.0 / (bf.nc - s.NJ(j));
        const double V = 1.0 / (1.0 / (bf.nc - M) + (s.RTT - 1.0) / bf.nc - sum);
        EXPECT_NEAR(r.se, std::sqrt(V), 2e-3 * std::sqrt(V));
    }
}

// n = (6, 10) with 4 animals caught twice, M(t+1) = 12: the minimiser is
// 13.489 but H001ML(14) < H001ML(13) (Python: -6.56159 < -6.55710), so
// N-hat = 14. The log-normal interval is worked from 13.489: V = 3.072,
// f0 = 1.489, upper end 21.26 (it would be 20 from N-hat = 14).
TEST(DarrochEstimator, RoundsToTheBetterNeighbourButIntervalsUseTheMinimiser) {
    const Result r = run(testing::statsFromHistories(repeat({{4, "11"}, {2, "10"}, {6, "01"}})));
    EXPECT_EQ(r.nhat, 14.0f);
    EXPECT_NE(std::find(r.lines.begin(), r.lines.end(),
                        " Approximate 95 percent confidence interval         12 to         21"),
              r.lines.end());
}

// n = (25, 25) with one recapture, M(t+1) = 49: the minimum (600.51,
// Python golden section) lies beyond the first interval [49, 490], so the
// search must widen. So few recaptures leave the support nearly flat: it
// falls by only 2.4E-4 from 588 to 601 (Python), some 30 units of its 32-bit
// value, and the minimiser stops wherever the 32-bit values stop falling. So
// N-hat is checked to lie beyond the first interval and to have a support
// within 1.0E-3 of the brute-force minimum, not to equal 601. Lower profile
// end: H001ML rises by 1.92 between 156 and 157 (Python: 0.0047 above and
// 0.021 below the level).
TEST(DarrochEstimator, WidensTheSearchBeyondTenTimesM) {
    const Stats s = testing::statsFromHistories(repeat({{1, "11"}, {24, "10"}, {24, "01"}}));
    const auto F = [&s](float n) { return H001ML(s, n); };
    const testing::BruteForce bf = testing::bruteForce(F, 49, 2000);
    EXPECT_EQ(bf.best, 601);
    const Result r = run(s);
    EXPECT_GT(r.nhat, 490.0f);
    EXPECT_LT(F(r.nhat) - bf.fmin, 1e-3);
    EXPECT_EQ(r.lower, 156);
}

// No recaptures: the 50-character error line, no estimate and no SE (both
// handed on as 0), the bounds as they were.
TEST(DarrochEstimator, NoRecapturesStopsWithTheErrorLine) {
    const Result r = run(testing::statsFromHistories({"100", "010", "001"}));
    EXPECT_EQ(r.nhat, 0.0f);
    EXPECT_FALSE(r.estimate->se);
    EXPECT_EQ(r.se, 0.0f);
    EXPECT_EQ(r.lower, 77);
    EXPECT_EQ(r.upper, 77);
    EXPECT_EQ(r.lines[r.lines.size() - 2], "");
    EXPECT_EQ(r.lines.back(), "  *** ERROR *** No recaptures.  Analysis stopped. ");
    EXPECT_EQ(r.lines.back().size(), 50u);
}

// Every animal caught on all 5 occasions: p(j) = 6 / N is 1 at N = 6, where
// the likelihood is largest (it is 1 there), so N-hat = M(t+1) = 6 and the
// lower profile bound is M(t+1). Records without recaptures (no animals, a
// single occasion) give no estimate.
TEST(DarrochEstimator, DegenerateRecords) {
    const Result all = run(testing::statsFromHistories(Histories(6, "11111")));
    EXPECT_EQ(all.nhat, 6.0f);
    EXPECT_EQ(all.lower, 6);
    Stats noAnimals;
    noAnimals.ITT = 5;
    noAnimals.RTT = 5.0f;
    for (const Stats& s : {noAnimals, testing::statsFromHistories({"1", "1"})}) {
        const Result r = run(s);
        EXPECT_EQ(r.nhat, 0.0f);
        EXPECT_EQ(r.upper, 77);
        EXPECT_EQ(r.lines.back(), "  *** ERROR *** No recaptures.  Analysis stopped. ");
    }
}

TEST(DarrochEstimator, WritesNothingUnlessPrinting) {
    const Result r = run(testing::statsFromHistories(kEighteen), /*print=*/false);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.nhat, 37.0f);
    EXPECT_EQ(r.upper, 46);
}

// The whole page for 18 occasions, checked by hand against the layout line
// by line: the occasion and n(j) rows wrap after 14 values (I4, the
// continuation after 23 blanks), the p-hat row after 10 (F5.2, the
// continuation after 11 blanks); the profile line has three blanks after
// its text; the chart shows the first 13 counts, largest 9, one "*" each.
// Numbers from the independent Python reference (golden section on the
// M(t) support in double, brute force over whole N): minimiser 37.383,
// p-hat(j) = n(j) / 37.383, SE 3.0911, log-normal from 37.383: 33 to 47;
// whole N within 1.92: 33..46, so the profile interval is 32 to 46; N-hat 37.
// SE moves by 0.45 for a change of 1 in the minimiser, which the 32-bit
// support fixes only to about 0.01, hence its tolerance.
TEST(DarrochEstimator, WholePage) {
    const Result r = run(testing::statsFromHistories(kEighteen));
    const std::string indent23(23, ' ');
    testing::expectPage(r.lines,
                        {
                            {"<page>"},
                            {""},
                            {" Population estimation with time specific changes in probability of capture."},
                            {" See model M(t) of the Monograph for details."},
                            {" eighteen occasions" + std::string(62, ' ')},
                            {""},
                            {""},
                            {" Occasion           j=    1   2   3   4   5   6   7   8   9  10  11  12  13  14"},
                            {indent23 + "  15  16  17  18"},
                            {" Animals caught  n(j)=    0   3   5   5   2   2   3   7   2   7   0   0   9   2"},
                            {indent23 + "   7   1   2   7"},
                            {""},
                            {" Total animals captured     32"},
                            {""},
                            {""},
                            {" p-hat(j)=  0.00 0.08 0.13 0.13 0.05 0.05 0.08 0.19 0.05 0.19"},
                            {"            0.00 0.00 0.24 0.05 0.19 0.03 0.05 0.19"},
                            {""},
                            {""},
                            {""},
                            {" Population estimate is         37 with standard error     3.0911", 6e-3},
                            {""},
                            {" Approximate 95 percent confidence interval         33 to         47"},
                            {""},
                            {" Profile likelihood interval           32 to         46"},
                            {""},
                            {""},
                            {""},
                            {" Histogram of n(j)"},
                            {""},
                            {""},
                            {" Frequency      0    3    5    5    2    2    3    7    2    7    0    0    9"},
                            {" " + std::string(80, '-')},
                            {"        9                                                                   *"},
                            {"        8                                                                   *"},
                            {"        7                                          *         *              *"},
                            {"        6                                          *         *              *"},
                            {"        5                 *    *                   *         *              *"},
                            {"        4                 *    *                   *         *              *"},
                            {"        3            *    *    *              *    *         *              *"},
                            {"        2            *    *    *    *    *    *    *    *    *              *"},
                            {"        1            *    *    *    *    *    *    *    *    *              *"},
                            {" " + std::string(80, '-')},
                        });
}

}  // namespace
}  // namespace ortolan
