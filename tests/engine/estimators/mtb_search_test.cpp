// The M(tb) estimator as a whole: the search for N, the profile bounds, the
// failure exits and the handling of faulty data.

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/estimators/mtb/cmle.h"
#include "engine/estimators/mtb/mtb.h"
#include "engine/estimators/mtb/umle.h"
#include "tests/engine/estimators/mtb_test_support.h"

namespace ortolan {
namespace {

using testing::EXAMPLE_M;
using testing::EXAMPLE_U;
using testing::mtbStats;

struct Result {
    float nhat = -7.0f;  // sentinels: what a caller's variables held before
    float se = -7.0f;
    int32_t lower = -7;
    int32_t upper = -7;
    std::vector<std::string> lines;
    MtbDetails details;
};

Result runMtb(const Stats& stats, bool print, bool debug = false) {
    Control io;
    io.PRINT = print;
    io.DEBUG = debug;
    MemoryResultWriter out;
    EstimatorContext ctx{stats, io, out};
    Result r;
    const Estimate e = MTB(ctx, makeTitle("M(tb) test data"));
    r.details = std::get<MtbDetails>(e.details);
    const HeldResults held = carryOver({r.nhat, r.se, r.lower, r.upper}, e);
    r.nhat = held.NHAT;
    r.se = held.SE;
    r.lower = held.LOWER;
    r.upper = held.UPPER;
    r.lines = out.lines();
    return r;
}

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

size_t indexOf(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), text) - lines.begin());
}

struct SearchCase {
    const char* name;
    std::vector<int> u, m;
    float nhat;
    int32_t lower, upper;
    double se;
};

// Expected values: an independent Python script that maximises the
// conditional log-likelihood at every N directly (golden sections, as in
// mtb_fit_test.cpp), adds sum ln(N'/(N' - Mt)), takes the last N before the
// first fall as the estimate, and applies the bound rules to those values
// (lower: the first N in Mt+1..NK within 1.92 of FXLL(NK), or Mt when
// FXLL(Mt+1) already is; upper: the first N from NK on at least 1.92 below
// FXLL(NK), scanned to 20 NK; -1 when there is none). The scan also showed
// FXLL rising over Mt..N-hat and below FXLL(N-hat) at every N looked at
// beyond it. SE: the decimal second method of mtb_fit_test.cpp at N-hat.
const std::vector<SearchCase> SEARCH_CASES = {
    // FXLL(2760) - FXLL(138) = -0.4866: no upper bound within 20 NK. The SE
    // is that of the fit at 137 only if the final fit starts from the
    // parameters fitted there during the search: from those of the last
    // upper-bound fit (N = 2760) it does not converge in 25 iterations.
    {"example", EXAMPLE_U, EXAMPLE_M, 137.0f, 107, -1, 46.11046763},
    {"trap shy t=8", {79, 93, 69, 18, 38, 11, 23, 18}, {0, 16, 22, 21, 50, 29, 33, 53}, 404.0f, 372, 526, 24.34236595},
    {"small t=5 with u(5)=0", {18, 19, 6, 12, 0}, {0, 6, 10, 26, 18}, 56.0f, 55, 67, 1.77164310},
    // FXLL falls at once (Mt + 1): the estimate and the lower bound are Mt.
    {"falls at Mt+1", {60, 25, 10, 4, 1}, {0, 55, 75, 90, 97}, 100.0f, 100, 103, 0.31313201},
};

TEST(MtbSearch, EstimateAndProfileBounds) {
    for (const SearchCase& c : SEARCH_CASES) {
        SCOPED_TRACE(c.name);
        const Result r = runMtb(mtbStats(c.u, c.m), false);
        EXPECT_EQ(r.nhat, c.nhat);
        EXPECT_EQ(r.lower, c.lower);
        EXPECT_EQ(r.upper, c.upper);
        EXPECT_NEAR(r.se, c.se, 2e-5 * c.se);
        EXPECT_TRUE(r.lines.empty());  // nothing is written while PRINT is false
    }
}

// FXLL of the trial N = 100..137 for the example data, from the Python
// script described above (FK, the value at NK = 138, is -302.12360135).
const double EXAMPLE_FXLL[] = {-309.10918276, -307.44490409, -306.35772424, -305.56784652, -304.96455163, -304.48965233,
                               -304.10805737, -303.79678366, -303.53992275, -303.32601663, -303.14656097, -302.99509325,
                               -302.86660821, -302.75716781, -302.66363243, -302.58347046, -302.51462044, -302.45538927,
                               -302.40437572, -302.36041224, -302.32252005, -302.28987406, -302.26177523, -302.23762862,
                               -302.21692573, -302.19923029, -302.18416661, -302.17141015, -302.16067965, -302.15173070,
                               -302.14435030, -302.13835242, -302.13357416, -302.12987259, -302.12712203, -302.12521179,
                               -302.12404418, -302.12353284};

// The debug lines of the search: one row per trial N while FXLL rises, the
// last one the estimate; the lower-bound rows up to the first difference of
// -1.92 or more; the upper-bound rows from NK on.
TEST(MtbSearch, DebugLinesFollowTheFullLogLikelihood) {
    const Result r = runMtb(mtbStats(EXAMPLE_U, EXAMPLE_M), true, true);
    const auto& lines = r.lines;
    const size_t heading = indexOf(lines, "  N-hat         FXLL          THETA");
    ASSERT_LT(heading + 1 + 38, lines.size());
    EXPECT_EQ(lines[heading - 2], " Results of search for MLE-values, FXLL = the full log-likelihood value");
    EXPECT_EQ(lines[heading + 1],
              " \xC4\xC4\xC4\xC4\xC4   " + std::string(16, '\xC4') + "   " + std::string(7, '\xC4'));
    for (int k = 0; k < 38; ++k) {
        const std::string& row = lines[heading + 2 + static_cast<size_t>(k)];
        SCOPED_TRACE(row);
        ASSERT_EQ(row.size(), 35u);
        EXPECT_EQ(std::stoi(row.substr(1, 5)), 100 + k);
        EXPECT_NEAR(std::stod(row.substr(9, 16)), EXAMPLE_FXLL[k], 2e-5);
    }
    // Theta at N = 100 and 137 from the direct maximisation: 0.5362, 1.1277.
    EXPECT_EQ(lines[heading + 2].substr(25), "     0.536");
    EXPECT_EQ(lines[heading + 39].substr(25), "     1.128");
    // Lower bound: D(k) = FXLL(100 + k) - FK, by hand from the values above:
    // -5.32, -4.23, -3.44, -2.84, -2.37, -1.98, then -1.67 >= -1.92 at N = 107.
    const size_t lower = heading + 40;
    EXPECT_EQ(lines[lower], "     1   101.          -307.44            -5.32          -302.12");
    EXPECT_EQ(lines[lower + 5], "     6   106.          -304.11            -1.98          -302.12");
    EXPECT_EQ(lines[lower + 6], "     7   107.          -303.80            -1.67          -302.12");
    // Upper bound rows: XLL(N), the running sum and D. At N = 138 the sum
    // over 101..138 of ln(N/(N-100)) is 78.636604 and XLL = -380.760205; at
    // 139 they are 79.907516 and -382.031698 (Python, as above).
    EXPECT_EQ(lines[lower + 7], " new       -380.76020         78.63660          0.00000");
    EXPECT_EQ(lines[lower + 8], " new       -382.03170         79.90752         -0.00058");
    // 20 * 138 - 138 + 1 = 2623 upper-bound fits, none 1.92 below.
    const size_t found = indexOf(lines, " The MLE of N has been found; it is  137.");
    EXPECT_EQ(found, lower + 7 + 2623 + 1);
    EXPECT_EQ(lines[found - 1], "");
    EXPECT_EQ(lines[found + 1], " Full information given below.                    *** MLE's have been found ***");
}

// The debug table of the data and starting values. By hand for the example
// data: S1 = 10/26 * 70 * 71 + 15/21 * 45 * 46 + 20/16 * 25 * 26 + 22/11 *
// 10 * 11 = 4422.610, S2 = 30 * 70 + 55 * 45 + 75 * 25 + 90 * 10 = 7350,
// theta0 = 0.601716; p(i) = (m(i) / theta0 + u(i)) / 100 = 0.3, 0.416191,
// 0.449287, 0.482382, 0.465620.
TEST(MtbSearch, StartingValuesDebugTable) {
    const Result r = runMtb(mtbStats(EXAMPLE_U, EXAMPLE_M), true, true);
    const std::string rule = " " + std::string(37, '\xC4');
    const std::vector<std::string> expected = {
        "  Maximum likelihood estimation for capture-recapture model M(tb).",
        "",
        " Number of capture occasions =  5",
        "",
        "   i    u(i)     m(i)   M(i)    PAR(i)",
        rule,
        "   1      30       0       0    0.3000",
        "   2      25      10      30    0.4162",
        "   3      20      15      55    0.4493",
        "   4      15      20      75    0.4824",
        "   5      10      22      90    0.4656",
        "   6                     100    0.6017",
        rule,
        "",
        " In addition to the above, the starting value for N-hat is  100.",
        "",
        " (These are the input data and the parameter starting values)",
        "",
        "  u(i)= number of animals caught for the first time on occasion i",
        "  m(i)= number of recaptures on occasion i",
        "  M(i)= number of marked animals in the population just before occasion i",
        "",
        " The value of XN (population size) for this cycle is  100.",
    };
    ASSERT_GT(r.lines.size(), 4 + expected.size());
    EXPECT_EQ(std::vector<std::string>(r.lines.begin() + 4, r.lines.begin() + 4 + static_cast<long>(expected.size())),
              expected);
}

// The step limit: at most min(500, 20 Mt - 1) steps; the message names K,
// one more than the steps made, and the estimate is the last trial N. The
// Python scan above found FXLL rising over all of Mt..125 and Mt..530.
TEST(MtbSearch, StepLimitEndsTheSearch) {
    struct Case {
        std::vector<int> u, m;
        const char* message;
        float nhat;
    };
    const std::vector<Case> cases = {
        {{2, 1, 3}, {0, 2, 1}, " The MLE has not been found in  120 increments.", 125.0f},     // Mt = 6: 20 Mt
        {{10, 5, 15}, {0, 10, 5}, " The MLE has not been found in  501 increments.", 530.0f},  // Mt = 30: 500
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Result r = runMtb(mtbStats(c.u, c.m), true);
        const size_t at = indexOf(r.lines, c.message);
        ASSERT_LT(at + 2, r.lines.size());
        EXPECT_EQ(r.lines[at - 1], "");
        EXPECT_EQ(r.lines[at + 1], " Terminating search; status printed below.");
        EXPECT_EQ(r.lines[at + 2], " *** Repeat--WARNING-- These are not MLE's ***");
        EXPECT_TRUE(contains(r.lines, " Number of capture occasions =  3"));  // the report follows
        EXPECT_EQ(r.nhat, c.nhat);
        EXPECT_EQ(r.lower, -1);
        EXPECT_EQ(r.upper, -1);
        EXPECT_TRUE(contains(r.lines, " Profile likelihood interval          -1 to         -1"));
        EXPECT_EQ(r.details.search.end, MtbSearch::End::limitReached);
        EXPECT_FALSE(r.details.search.lower || r.details.search.upper);
    }
}

// A first fit that does not converge in 25 iterations ends the search: u =
// (2, 2, 2), m = (0, 1, 0) at N = Mt = 6, where the fit creeps towards the
// maximum (theta = 0.2244 by the direct maximisation) one Marquardt step at a
// time. The report shows the last fit tried.
TEST(MtbSearch, FitFailureEndsTheSearch) {
    const Result r = runMtb(mtbStats({2, 2, 2}, {0, 1, 0}), true);
    const size_t at = indexOf(r.lines, " Failure to converge for N =    6. Terminating search,status printed below ");
    ASSERT_LT(at + 2, r.lines.size());
    EXPECT_EQ(r.lines[at - 1], " No convergence, iteration terminated,results dubious");
    EXPECT_EQ(r.lines[at + 1], "");
    EXPECT_EQ(r.lines[at + 2], " *** Repeat--WARNING-- These are not MLE\"s ***");
    EXPECT_TRUE(contains(r.lines, " Number of capture occasions =  3"));
    EXPECT_EQ(r.nhat, 6.0f);
    EXPECT_EQ(r.lower, -1);
    EXPECT_EQ(r.upper, -1);
    EXPECT_GT(r.se, 0.0f);
    EXPECT_EQ(r.details.search.end, MtbSearch::End::fitFailed);
}

// Data the estimator cannot fit: a message after the heading, N-hat = 0 and
// the other results left as they were.
TEST(MtbSearch, RejectedDataGiveNoEstimate) {
    const std::string notAdmissible =
        " Above parameter starting values are not  admissable; processing this case terminated.";
    const std::vector<std::string> emptyOccasion = {
        "",
        " On at least one day, there were NO captures.  This causes non-estimability and singularities.",
        " One solution is to drop all such days.  However, the Program will attempt",
        " an ad-hoc solution process.",
    };
    struct Case {
        const char* name;
        Stats stats;
        std::vector<std::string> after;  // lines after the three heading lines
    };
    std::vector<Case> cases = {
        {"m(3) > M(3)",
         mtbStats({5, 5, 5}, {0, 5, 11}),
         {" Your data are SCREWY - at least one SM(I) exceeds the corresponding BM(I).",
          " Flushing this case - may the fleas of 1000 camels nest in your arm pits."}},
        // theta0 = 0: no recapture information.
        {"no recaptures", mtbStats({10, 8, 6, 4}, {0, 0, 0, 0}), {"", notAdmissible}},
        // t = 1: S1 = S2 = 0, theta0 is not a number.
        {"one occasion", mtbStats({10}, {0}), {"", notAdmissible}},
        {"no occasions", mtbStats({}, {}), {"", notAdmissible}},
        // All caught on every occasion: M(i) = Mt for i >= 2, S1 = S2 = 0.
        {"all caught every time", mtbStats({10, 0, 0}, {0, 10, 10}), {"", notAdmissible}},
    };
    std::vector<std::string> noAnimals = emptyOccasion;
    noAnimals.push_back("");
    noAnimals.push_back(notAdmissible);
    cases.push_back({"no animals", mtbStats({0, 0, 0}, {0, 0, 0}), noAnimals});
    Stats tooMany = mtbStats({10, 10}, {0, 5});
    tooMany.ITT = MAX_OCCASIONS + 1;  // no statistics record holds this
    cases.push_back({"t beyond the record", tooMany, {"", notAdmissible}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = runMtb(c.stats, true);
        ASSERT_GE(r.lines.size(), 4u);
        EXPECT_EQ(r.lines[0], "<page>");
        EXPECT_EQ(r.lines[1], " Population estimation for capture-recapture model M(tb)");
        EXPECT_EQ(r.lines[2], " See model M(tb) of Burnham (In Prep.)");
        EXPECT_EQ(r.lines[3], " M(tb) test data" + std::string(80 - 15, ' '));
        EXPECT_EQ(std::vector<std::string>(r.lines.begin() + 4, r.lines.end()), c.after);
        EXPECT_EQ(r.nhat, 0.0f);
        EXPECT_EQ(r.se, -7.0f);
        EXPECT_EQ(r.lower, -7);
        EXPECT_EQ(r.upper, -7);
        EXPECT_TRUE(runMtb(c.stats, false).lines.empty());
    }
}

// With t = 2 the starting p(2) is 1 in exact arithmetic: whether it is
// rejected depends on the last bit of rounding. Either outcome is sound.
TEST(MtbSearch, TwoOccasionsEndCleanly) {
    for (const auto& [u, m] : std::vector<std::pair<std::vector<int>, std::vector<int>>>{
             {{30, 20}, {0, 10}}, {{7, 3}, {0, 3}}, {{50, 25}, {0, 17}}}) {
        const Result r = runMtb(mtbStats(u, m), true);
        if (r.nhat == 0.0f) {
            EXPECT_EQ(r.lines.back(),
                      " Above parameter starting values are not  admissable; processing this case terminated.");
        } else {
            EXPECT_GE(r.nhat, static_cast<float>(u[0] + u[1]));
        }
    }
}

// Faulty data that are repaired or only reported; the fit goes on.
TEST(MtbSearch, RepairsAreReportedAndTheFitGoesOn) {
    // m(1) = 3 is put to 0: the example data again (N-hat 137, as above).
    Stats m1 = mtbStats(EXAMPLE_U, EXAMPLE_M);
    m1.NJ(1) += 3;
    Result r = runMtb(m1, true);
    EXPECT_EQ(r.lines[4], "");
    EXPECT_EQ(r.lines[5], " The input value of m(1) was not zero; it has been put to 0.");
    EXPECT_EQ(r.lines[6], " Your input data may be fouled up, you should check it out.");
    EXPECT_EQ(r.nhat, 137.0f);

    // m(2) = -10 (n(2) < u(2)): every u and m is made non-negative, which
    // gives the example data back.
    Stats negative = mtbStats(EXAMPLE_U, EXAMPLE_M);
    negative.NJ(2) = 15;
    r = runMtb(negative, true);
    EXPECT_EQ(r.lines[4], " Negative data were input - Shame!  Will take absolute values and try to process.");
    EXPECT_EQ(r.nhat, 137.0f);
    EXPECT_EQ(r.lower, 107);

    // Two occasions without captures: the warning once.
    r = runMtb(mtbStats({30, 0, 25, 0, 20}, {0, 0, 10, 0, 15}), true);
    EXPECT_EQ(std::count(r.lines.begin(), r.lines.end(), " an ad-hoc solution process."), 1);
    EXPECT_EQ(r.lines[5],
              " On at least one day, there were NO captures.  This causes non-estimability and singularities.");
}

// The upper-bound search stops when its fits have used up their budget of
// matrix inversions. UMLE on the example data with a budget of 30: the
// estimate and lower bound are found as before, the upper bound is not.
TEST(MtbSearch, UpperSearchStopsWhenItsBudgetIsSpent) {
    MtbWork w = testing::mtbWork(EXAMPLE_U, EXAMPLE_M, 100.0);
    w.UPPER_SEARCH_BUDGET = 30;
    Control io;
    io.PRINT = true;
    MemoryResultWriter out;
    MtbTrace trace(io, out);
    const MtbSearch search = UMLE(w, trace);
    EXPECT_EQ(w.XN, 137.0);
    EXPECT_EQ(search.end, MtbSearch::End::found);
    EXPECT_EQ(search.lower, 107);
    EXPECT_FALSE(search.upper);
    EXPECT_TRUE(search.upperStopped);
    const auto lines = out.lines();
    const auto stop = std::find_if(lines.begin(), lines.end(), [](const std::string& s) {
        return s.rfind(" The search for the upper profile bound was stopped at N = ", 0) == 0;
    });
    ASSERT_NE(stop, lines.end());
    // 59 characters of text, N in I8, then " after " and the budget in I7.
    ASSERT_EQ(stop->size(), 59u + 8 + 33);
    EXPECT_EQ(stop->substr(67), " after      30 matrix inversions.");
    const int n = std::stoi(stop->substr(59, 8));
    EXPECT_GT(n, 138);
    EXPECT_LT(n, 138 + 30);
    EXPECT_EQ(*(stop + 2), " The MLE of N has been found; it is  137.");
}

// Estimators run side by side in the simulation: each call works on its own
// work area, so concurrent calls give the results of sequential ones.
TEST(MtbSearch, CallsRunSideBySide) {
    std::vector<Stats> data;
    for (const SearchCase& c : SEARCH_CASES) data.push_back(mtbStats(c.u, c.m));
    std::vector<Result> sequential;
    for (const Stats& s : data) sequential.push_back(runMtb(s, true));
    std::vector<Result> parallel(data.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < data.size(); ++i) {
        threads.emplace_back([&, i] { parallel[i] = runMtb(data[i], true); });
    }
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < data.size(); ++i) {
        EXPECT_EQ(parallel[i].nhat, sequential[i].nhat);
        EXPECT_EQ(parallel[i].se, sequential[i].se);
        EXPECT_EQ(parallel[i].lines, sequential[i].lines);
    }
}

}  // namespace
}  // namespace ortolan
