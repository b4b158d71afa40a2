#include "engine/estimators/null_.h"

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

using testing::ExpectedLine;
using testing::Histories;
using testing::kBehaviour;
using testing::kConstant;
using testing::kTimeVarying;

// t = 2, n. = 20, M(t+1) = 14: the minimiser lies at 15.487, yet 16 has the
// smaller support (found by a Python search over small data sets): N-hat is
// the better neighbour, not the rounded minimiser.
const Histories kRoundsUp = {"11", "11", "11", "11", "11", "11", "10", "10", "10", "10", "01", "01", "01", "01"};

const Histories kLarge = testing::largeHistories();

using Result = testing::EstimatorRun;

Result run(const Stats& s, bool print = true, bool debug = false) {
    return testing::runEstimator(NULL_, s, "test data", print, debug);
}

// N-hat is the whole N of least support H000ML, found by brute force; the
// profile bounds are the integer parts of the ends of the 1.92 rise: one
// below the first whole N within it (the end lies between the two), and the
// last whole N within it; SE is the M(o) variance
// N / ((1 - p)^-t + t - 1 - t / (1 - p)), p = n. / (t N), worked in 64 bits
// at the brute-force minimiser (the 32-bit support is flat to about 0.02 in
// N there, hence the tolerance on SE).
TEST(NullEstimator, MinimisesTheSupportOverWholeN) {
    const struct {
        const char* name;
        const Histories* histories;
    } cases[] = {{"constant", &kConstant},
                 {"time-varying", &kTimeVarying},
                 {"behaviour", &kBehaviour},
                 {"rounds up", &kRoundsUp},
                 {"500 animals, 18 occasions", &kLarge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Stats s = testing::statsFromHistories(*c.histories);
        const auto F = [&s](float n) { return H000ML(s, n); };
        const int32_t M = s.BIGM(s.ITT + 1);
        const testing::BruteForce bf = testing::bruteForce(F, M, 20 * M);
        const Result r = run(s);
        EXPECT_EQ(r.nhat, static_cast<float>(bf.best));
        EXPECT_EQ(r.lower, bf.firstWithin == M ? M : bf.firstWithin - 1);
        EXPECT_EQ(r.upper, bf.lastWithin);
        const double t = s.RTT, p = s.NDOT / (t * bf.nc), q = 1.0 - p;
        const double V = bf.nc / (std::pow(q, -t) + t - 1.0 - t / q);
        EXPECT_NEAR(r.se, std::sqrt(V), 2e-3 * std::sqrt(V));
    }
}

TEST(NullEstimator, RoundsToTheBetterNeighbour) {
    const Result r = run(testing::statsFromHistories(kRoundsUp));
    EXPECT_EQ(r.nhat, 16.0f);  // minimiser 15.487 (Python golden section on the M(o) support)
}

// Every animal caught once: no recaptures, the error line after the data,
// no estimate and no SE (both handed on as 0), and the bounds as they were.
TEST(NullEstimator, NoRecapturesStopsWithTheErrorLine) {
    const Result r = run(testing::statsFromHistories({"100", "010", "001", "100"}));
    EXPECT_EQ(r.nhat, 0.0f);
    EXPECT_FALSE(r.estimate->se);
    EXPECT_EQ(r.se, 0.0f);
    EXPECT_EQ(r.lower, 77);
    EXPECT_EQ(r.upper, 77);
    ASSERT_EQ(r.lines.size(), 12u);
    EXPECT_EQ(r.lines[10], "");
    EXPECT_EQ(r.lines[11], "  ***  ERROR  ***  No recaptures.  Analysis stopped.");
}

// Every animal caught on all 3 occasions: the likelihood is largest at
// N = M(t+1) = 6, so N-hat = 6; no animal is left uncaught, so both
// log-normal bounds are 6; the lower profile bracket [6, 6] has no sign
// change, so the lower bound is 6. Upper bound: H000ML(7) - H000ML(6) = 6.67
// already (Python), so 6 is the last whole N within 1.92.
TEST(NullEstimator, EveryAnimalCaughtEveryTime) {
    const Result r = run(testing::statsFromHistories(Histories(6, "111")));
    EXPECT_EQ(r.nhat, 6.0f);
    EXPECT_EQ(r.lower, 6);
    EXPECT_EQ(r.upper, 6);
    EXPECT_NEAR(r.se, 0.0f, 1e-3f);
    EXPECT_EQ(r.lines.back(), " Profile likelihood interval           6 to          6");
    EXPECT_EQ(r.lines[r.lines.size() - 3], " Approximate 95 percent confidence interval          6 to          6");
}

// Sufficient statistics with t = 0 (a card that gives no occasions but
// captures): the first interval ends at minus infinity, the minimiser cannot
// meet its stopping rule, and the estimator says so and gives no estimate.
TEST(NullEstimator, NoMinimumGivesNoEstimate) {
    Stats s;
    s.ITT = 0;
    s.RTT = 0.0f;
    s.NDOT = 5.0f;
    s.RMT1 = 3.0f;
    s.BIGM(1) = 3;
    const Result r = run(s);
    EXPECT_EQ(r.nhat, 0.0f);
    EXPECT_EQ(r.lower, 77);
    EXPECT_EQ(r.lines.back(), "  ***  ERROR  ***  Minimiser did not converge.  Analysis stopped.");
}

// Records without recaptures: no animals (t = 5), a single occasion, no
// occasion at all. None gives an estimate; the bounds stay as they were.
TEST(NullEstimator, DegenerateRecordsGiveNoEstimate) {
    Stats noAnimals;
    noAnimals.ITT = 5;
    noAnimals.RTT = 5.0f;
    const struct {
        const char* name;
        Stats stats;
    } cases[] = {{"no animals", noAnimals},
                 {"one occasion", testing::statsFromHistories({"1", "1", "1"})},
                 {"no occasions", Stats{}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = run(c.stats);
        EXPECT_EQ(r.nhat, 0.0f);
        EXPECT_EQ(r.lower, 77);
        EXPECT_EQ(r.lines.back(), "  ***  ERROR  ***  No recaptures.  Analysis stopped.");
    }
}

TEST(NullEstimator, WritesNothingUnlessPrinting) {
    const Result quiet = run(testing::statsFromHistories(kConstant), /*print=*/false, /*debug=*/true);
    EXPECT_TRUE(quiet.lines.empty());
    EXPECT_EQ(quiet.nhat, 38.0f);
}

// The whole page for the constant-p data (t = 5, n. = 62, M(t+1) = 33),
// checked by hand against the layout, column by column: the data lines put
// their values in columns 42-46 (41 characters of label and blanks, I5);
// the estimate lines are I10 and F10.4 fields. The numbers come from the
// independent Python reference (golden section on the M(o) support in
// double, brute force over whole N): N-hat 38 (minimiser 37.684),
// p-hat = 62 / (5 * 37.684) = 0.3291, SE 3.1075, log-normal 34 to 48,
// whole N within 1.92: 34..46, so the profile interval is 33 to 46;
// minimum support 21.806781, the ends 1.92 above it. SE and the debug
// values are compared within the 32-bit flatness of the minimum.
TEST(NullEstimator, WholePage) {
    const Result r = run(testing::statsFromHistories(kConstant), true, /*debug=*/true);
    const std::string title = " test data" + std::string(71, ' ');
    testing::expectPage(r.lines, {
                                     {"<page>"},
                                     {""},
                                     {" Population estimation with constant probability of capture."},
                                     {" See model M(o) of the Monograph for details."},
                                     {title},
                                     {""},
                                     {""},
                                     {" Number of trapping occasions was            5"},
                                     {" Number of animals captured, M(t+1), was    33"},
                                     {" Total number of captures, n., was          62"},
                                     {""},
                                     {" Estimated probability of capture, p-hat = 0.3291"},
                                     {""},
                                     {""},
                                     {" log-likelihood =    21.8067810    ", 1e-5},
                                     {" lower log-likelihood =    23.7267799    ", 1e-5},
                                     {" upper log-likelihood =    23.7267810    ", 1e-5},
                                     {""},
                                     {""},
                                     {""},
                                     {" Population estimate is         38 with standard error     3.1075", 5e-4},
                                     {""},
                                     {" Approximate 95 percent confidence interval         34 to         48"},
                                     {""},
                                     {" Profile likelihood interval          33 to         46"},
                                 });
}

}  // namespace
}  // namespace ortolan
