#include "engine/estimators/removl.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/estimators/removl_search.h"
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

// The record a reader of removal counts fills: n(j) = u(j), M(j+1) =
// M(j) + u(j), n. = M(t+1) (no recaptures), M. = sum M(j).
Stats removalStats(const std::vector<int32_t>& u) {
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

using Result = testing::EstimatorRun;

Result run(const Stats& s, bool print = true) { return testing::runEstimator(REMOVL, s, "removal data", print); }

// N-hat is the whole N of least support H010ML (brute force); the profile
// bounds are the integer parts of the ends of the 1.92 rise (one below the
// first whole N within it, or M when M is within it; the last whole N within
// it, or -1 when the support stays within 1.92 up to 20 N-hat, as for the
// time-varying data, whose removal likelihood levels off within 1.92 of its
// minimum); SE is Zippin's variance N Q (1 - Q) / ((1 - Q)^2 - t^2 p^2 Q / q)
// with p = M / (t N - S), worked in 64 bits at the brute-force minimiser.
TEST(ZippinEstimator, MinimisesTheSupportOverWholeN) {
    const struct {
        const char* name;
        Stats stats;
    } cases[] = {{"constant", testing::statsFromHistories(kConstant)},
                 {"time-varying", testing::statsFromHistories(kTimeVarying)},
                 {"behaviour", testing::statsFromHistories(kBehaviour)},
                 {"removal 20 10 5", removalStats({20, 10, 5})},
                 {"removal 50 30 20", removalStats({50, 30, 20})},
                 {"500 animals, 18 occasions", testing::statsFromHistories(testing::largeHistories())}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Stats& s = c.stats;
        const auto F = [&s](float n) { return H010ML(s, n); };
        const int32_t M = s.BIGM(s.ITT + 1);
        const testing::BruteForce bf = testing::bruteForce(F, M, 50 * M);  // beyond 20 N-hat here
        const Result r = run(s);
        EXPECT_EQ(r.nhat, static_cast<float>(bf.best));
        EXPECT_EQ(r.lower, bf.firstWithin == M ? M : bf.firstWithin - 1);
        EXPECT_EQ(r.upper, bf.lastWithin >= 20 * bf.nc ? -1 : bf.lastWithin);
        const double t = s.RTT, p = M / (bf.nc * t - s.SUMM), q = 1.0 - p, Q = std::pow(q, t);
        const double V = bf.nc * Q * (1.0 - Q) / ((1.0 - Q) * (1.0 - Q) - t * t * p * p * Q / q);
        EXPECT_NEAR(r.se, std::sqrt(V), 2e-3 * std::sqrt(V));
    }
}

// The time-varying data have no upper profile bound (see above).
TEST(ZippinEstimator, UnboundedUpperProfileEndIsMinusOne) {
    EXPECT_EQ(run(testing::statsFromHistories(kTimeVarying)).upper, -1);
}

// FC = sum (t + k - 2j) u(j) over j = k..t, by hand: (10, 10, 10) gives
// 2*10 + 0 - 2*10 = 0; (20, 10, 5) gives 40 - 10 = 30; from k = 2 of
// (20, 10, 5, 2): 2*10 + 0*5 - 2*2 = 16.
TEST(ZippinEstimator, FailureCriterion) {
    const struct {
        std::vector<int32_t> u;
        int32_t k, fc;
    } cases[] = {{{10, 10, 10}, 1, 0}, {{20, 10, 5}, 1, 30}, {{20, 10, 5, 2}, 2, 16}, {{5, 10, 20}, 1, -30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.u) + " k=" + std::to_string(c.k));
        EXPECT_EQ(failureCriterion(c.u, c.k), c.fc);
    }
}

// Catches that do not decline: the failure line after four empty lines,
// and all four results 0.
TEST(ZippinEstimator, StopsOnTheFailureCriterion) {
    const Result r = run(removalStats({10, 10, 10}));
    EXPECT_EQ(r.nhat, 0.0f);
    EXPECT_EQ(r.se, 0.0f);
    EXPECT_EQ(r.lower, 0);
    EXPECT_EQ(r.upper, 0);
    ASSERT_GE(r.lines.size(), 5u);
    const std::vector<std::string> tail(r.lines.end() - 5, r.lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"", "", "", "", " Failure criterion =        0  analysis stopped."}));
}

// The first search interval, by hand: u = (20, 10, 5): S = 0 + 20 + 30 = 50,
// D = 3 (100 - 2 * 35) = 90 > 0.1, so b = 35 + 2 * 2500 / 90 + 1 = 91.556.
// A record whose M. is too small for its M(t+1) (S = 5, M = 10, t = 3:
// D = 3 (10 - 20) < 0.1) falls back on 10 M.
TEST(ZippinEstimator, FirstSearchInterval) {
    EXPECT_NEAR(removalSearchEnd(removalStats({20, 10, 5})), 35.0f + 5000.0f / 90.0f + 1.0f, 1e-4f);
    Stats odd;
    odd.RTT = 3.0f;
    odd.RMT1 = 10.0f;
    odd.SUMM = 5.0f;
    EXPECT_EQ(removalSearchEnd(odd), 100.0f);
}

// Every animal caught on all 5 occasions, so all are new on the first:
// u = (6, 0, 0, 0, 0), FC = 4 * 6 = 24 > 0, and p = 6 / (5 N - 24) is 1 at
// N = 6, where the likelihood is 1: N-hat = M(t+1) = 6, lower bound 6. No
// animals and a single occasion give FC = 0: the failure line, results 0.
TEST(ZippinEstimator, DegenerateRecords) {
    const Result all = run(testing::statsFromHistories(Histories(6, "11111")));
    EXPECT_EQ(all.nhat, 6.0f);
    EXPECT_EQ(all.lower, 6);
    Stats noAnimals;
    noAnimals.ITT = 5;
    noAnimals.RTT = 5.0f;
    for (const Stats& s : {noAnimals, removalStats({7})}) {
        const Result r = run(s);
        EXPECT_EQ(r.nhat, 0.0f);
        EXPECT_EQ(r.upper, 0);
        EXPECT_EQ(r.lines.back(), " Failure criterion =        0  analysis stopped.");
    }
}

TEST(ZippinEstimator, WritesNothingUnlessPrinting) {
    const Result r = run(removalStats({50, 30, 20}), /*print=*/false);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.nhat, 129.0f);
    EXPECT_EQ(r.lower, 109);
}

// The whole page for removal counts 50, 30, 20 (no recaptures), checked by
// hand against the layout line by line: one empty line after the title and
// one before the data rows (I4 fields after 23 characters of label); p-hat
// after two blanks in F8.6; the no-recaptures line; the chart heading with
// two empty lines, then the chart's own empty line; largest count 50, so
// w = (10 + 50 - 1) div 10 = 5 and bars of 10, 6 and 4 symbols.
// Numbers from the independent Python reference (golden section on the
// removal multinomial in double, brute force over whole N): minimiser
// 129.197, p-hat = 100 / (3 * 129.197 - 130) = 0.388212, SE 16.2109,
// N-hat 129; log-normal from 129: 110.44 to 180.59; whole N within 1.92:
// 110..196, so the profile interval is 109 to 196. p-hat and SE move with
// the minimiser, which the 32-bit support fixes only to about 0.016 (SE
// moves by 0.5 per unit of N), hence their tolerances.
TEST(ZippinEstimator, WholePage) {
    const Result r = run(removalStats({50, 30, 20}));
    testing::expectPage(r.lines, {
                                     {"<page>"},
                                     {""},
                                     {" Population estimation with constant probability removal estimator.  "},
                                     {" See model M(b) of the Monograph for details."},
                                     {" removal data" + std::string(68, ' ')},
                                     {""},
                                     {""},
                                     {" Occasion           j=    1   2   3"},
                                     {" Total caught    M(j)=    0  50  80 100"},
                                     {" Newly caught    u(j)=   50  30  20"},
                                     {""},
                                     {" Estimated probability of capture, p-hat =   0.388212", 5e-5},
                                     {""},
                                     {" No recaptures, so probability of recapture cannot be estimated."},
                                     {""},
                                     {""},
                                     {""},
                                     {" Population estimate is        129 with standard error    16.2109", 2e-2},
                                     {""},
                                     {" Approximate 95 percent confidence interval        110 to        180"},
                                     {""},
                                     {" Profile likelihood interval         109 to        196"},
                                     {""},
                                     {""},
                                     {""},
                                     {" Histogram of u(j)"},
                                     {""},
                                     {""},
                                     {""},
                                     {" Frequency     50   30   20"},
                                     {" ------------------------------"},
                                     {" Each * equals    5 points"},
                                     {""},
                                     {"       50       *          "},
                                     {"       45       *          "},
                                     {"       40       *          "},
                                     {"       35       *          "},
                                     {"       30       *    *     "},
                                     {"       25       *    *     "},
                                     {"       20       *    *    *"},
                                     {"       15       *    *    *"},
                                     {"       10       *    *    *"},
                                     {"        5       *    *    *"},
                                     {" ------------------------------"},
                                 });
}

// With recaptures the c-hat line takes the place of the no-recaptures line:
// behaviour data, n. - M = 50 - 34 = 16 recaptures over S = 131, c-hat =
// 0.122137 (hand calculation).
TEST(ZippinEstimator, RecaptureRateWhenThereAreRecaptures) {
    const Result r = run(testing::statsFromHistories(kBehaviour));
    EXPECT_EQ(r.lines[13], " Estimated probability of recapture, c-hat = 0.122137");
}

}  // namespace
}  // namespace ortolan
