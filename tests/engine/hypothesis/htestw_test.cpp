#include "engine/hypothesis/htestw.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/hypothesis/htest.h"
#include "tests/engine/estimators/stats_from_histories.h"
#include "tests/engine/hypothesis/capture_histories.h"
#include "tests/engine/hypothesis/selection_listing.h"
#include "tests/engine/hypothesis/structured_data.h"

namespace ortolan {
namespace {

using testing::Histories;
using testing::Printed;

struct Selection {
    std::vector<std::string> lines;
    int32_t MODSEL = -1;
    std::array<float, 8> TSTPRB{};
    ModelSelection value;
};

// The procedure as the simulation runs it: all occasions, the statistics
// worked out directly from the histories (not by POPSTS).
Selection select(const Histories& h, bool print = true, bool debug = false) {
    const CaptureStore store = testing::storeOf(h);
    const Stats stats = testing::statsFromHistories(h);
    Control io;
    io.PRINT = print;
    io.DEBUG = debug;
    MemoryResultWriter out;
    Selection r;
    r.TSTPRB.fill(-7.0f);
    HypothesisContext ctx{stats, store, io, out, r.MODSEL, r.TSTPRB};
    r.value = HTEST1(ctx);
    r.lines = out.lines();
    return r;
}

struct FrequencyRow {
    int32_t r;
    double chisq;
    double probability;
};

struct Expected {
    Printed printed;
    double chisqTolerance;
    double probabilityTolerance;
};

struct Case {
    const char* name;
    Histories histories;
    std::vector<Expected> results;  // tests 1, 2, 3, 4, 5 (total, 5a, 5b), 6, 7
    std::vector<FrequencyRow> frequencyRows;
    std::array<double, 8> criteria;
    double criteriaTolerance;  // before the rounding to two decimals
    const char* chosen;
    const char* second;  // "" when none
    int32_t MODSEL;
};

constexpr auto R = Printed::Result;

// Expected values: a Python reference written for these tests that works each
// test out from its formula in 64-bit arithmetic on the same histories (the
// generator is reproduced exactly): the statistics and the count matrices
// from the histories, N under M(o), M(b) and M(t) by golden-section search on
// the support functions written out with math.lgamma, the cell pooling, the
// probabilities from the regularised incomplete gamma function (Numerical
// Recipes 6.2), or from Fisher's approximation sqrt(2x) - sqrt(2 df - 1)
// beyond x = 100 or 60 degrees of freedom, where the chi-square function
// uses it, and the criteria from the coefficient table.
//
// Tolerances, worked out by the same script: the 32-bit support functions
// are flat near their minimum, and the 32-bit search lands up to 0.006 from
// the minimising N (seen on these data sets); each value may move by as much
// as a shift of 0.01 in N under M(o), M(b) or M(t) moves it in the reference
// (test 2 compares two nearly equal probabilities and moves by 0.25 per unit
// of N), plus 6E-4 + 5E-5 |x| for the 32-bit sums and the printed rounding.
//
// The seeds are the first of each design, except for constant p: over seeds
// 1..40 the criteria choose M(o) for 31 (26 alone, 5 with M(h) or M(bh)
// within 0.05) and another model for 9; seed 2 is the first plain M(o),
// seed 1 the first M(o) with M(h) second, which makes M(h) the model used.
// For the other designs the structure wins for 34 (time), 37 (response) and
// 38 (heterogeneity) of the 40 seeds, and for seed 1 of each.
std::vector<Case> cases() {
    return {
        {"constant p, seed 2",
         testing::constantP(2),
         {{{R, 0.3260, 3, 0.955068}, 0.0011, 0.000226},
          {{R, 0.9753, 1, 0.323372}, 0.0032, 0.000796},
          {{R, 6.7787, 6, 0.341800}, 0.0011, 0.000115},
          {{R, 6.6073, 6, 0.358690}, 0.0009, 0.000103},
          {{R, 14.2999, 10, 0.159748}, 0.0032, 0.000149},
          {{R, 7.5644, 5, 0.181936}, 0.0029, 0.000193},
          {{R, 6.7355, 5, 0.241066}, 0.0009, 0.000085},
          {{R, 158.9119, 158, 0.468368}, 0.0085, 0.000201},
          {{R, 11.2850, 16, 0.791564}, 0.0012, 0.000085}},
         {{1, 5.6667, 0.461546}, {2, 7.0033, 0.320544}, {3, 4.0851, 0.665160}, {4, 9.5652, 0.144196}},
         {1.0000, 0.7782, 0.3641, 0.7318, 0.0000, 0.5526, 0.3336, 0.7610},
         0.0003,
         " M(o) ",
         "",
         1},
        {"constant p, seed 1",
         testing::constantP(1),
         {{{R, 1.8280, 3, 0.608852}, 0.0013, 0.000283},
          {{R, 0.0453, 1, 0.831481}, 0.0011, 0.001980},
          {{R, 8.7427, 6, 0.188575}, 0.0012, 0.000083},
          {{R, 8.2350, 6, 0.221385}, 0.0010, 0.000080},
          {{R, 10.2392, 10, 0.419762}, 0.0020, 0.000181},
          {{R, 6.6140, 5, 0.250965}, 0.0018, 0.000161},
          {{R, 3.6252, 5, 0.604532}, 0.0008, 0.000127},
          {{R, 155.0999, 131, 0.072559}, 0.0084, 0.000075},
          {{R, 11.9182, 16, 0.749589}, 0.0012, 0.000092}},
         {{1, 6.5098, 0.368564}, {2, 1.2750, 0.973018}, {3, 3.7317, 0.712930}, {4, 6.3600, 0.384093}},
         {1.0000, 0.9664, 0.3226, 0.5315, 0.0000, 0.5755, 0.3842, 0.6557},
         0.0001,
         " M(o) ",
         " M(h) ",
         2},
        {"time variation, seed 1",
         testing::timeVarying(1),
         {{{R, 5.3200, 3, 0.149811}, 0.0011, 0.000081},
          {{R, 0.9865, 1, 0.320599}, 0.0018, 0.000449},
          {{R, 195.1406, 6, 0.000000}, 0.0159, 0.000010},
          {{R, 173.0769, 6, 0.000000}, 0.0093, 0.000010},
          {{R, 182.4753, 10, 0.000000}, 0.0108, 0.000010},
          {{R, 105.5218, 5, 0.000000}, 0.0069, 0.000010},
          {{R, 76.9535, 5, 0.000000}, 0.0044, 0.000010},
          {{R, 147.4836, 151, 0.569359}, 0.0080, 0.000192},
          {{R, 123.9585, 16, 0.000000}, 0.0068, 0.000010}},
         {{1, 55.5294, 0.000000}, {2, 52.2667, 0.000000}, {3, 64.0217, 0.000000}, {4, 21.2941, 0.001624}},
         {0.1457, 0.0000, 0.2115, 0.0726, 1.0000, 0.6902, 0.4206, 0.2854},
         0.0002,
         " M(t) ",
         "",
         5},
        {"trap response, seed 1",
         testing::trapResponse(1),
         {{{R, 3.9858, 3, 0.262998}, 0.0021, 0.000242},
          {{R, 41.0289, 1, 0.000000}, 0.0057, 0.000010},
          {{R, 47.2303, 6, 0.000000}, 0.0053, 0.000010},
          {{R, 43.8922, 6, 0.000000}, 0.0028, 0.000010},
          {{R, 15.3227, 10, 0.120733}, 0.0016, 0.000063},
          {{R, 6.9451, 5, 0.224755}, 0.0012, 0.000097},
          {{R, 8.3776, 5, 0.136618}, 0.0010, 0.000060},
          {{R, 93.6412, 75, 0.069629}, 0.0053, 0.000062},
          {{R, 81.4933, 16, 0.000000}, 0.0047, 0.000010}},
         {{1, 30.2000, 0.000036}, {2, 18.9529, 0.004244}, {3, 12.4167, 0.053293}, {4, 16.3529, 0.011980}},
         {0.2998, 0.0046, 1.0000, 0.7029, 0.0000, 0.6073, 0.9871, 0.5964},
         0.0000,
         " M(b) ",
         " M(tb)",
         3},
        {"heterogeneity, seed 1",
         testing::heterogeneous(1),
         {{{R, 23.2654, 3, 0.000036}, 0.0208, 0.000010},
          {{R, 2.6547, 1, 0.103242}, 0.0098, 0.000647},
          {{R, 3.9770, 6, 0.679790}, 0.0011, 0.000159},
          {{R, 4.1619, 6, 0.654777}, 0.0008, 0.000119},
          {{R, 9.8885, 9, 0.359589}, 0.0052, 0.000440},
          {{R, 9.0700, 4, 0.059373}, 0.0052, 0.000136},
          {{R, 0.8185, 5, 0.975842}, 0.0006, 0.000052},
          {{R, 95.6714, 89, 0.298564}, 0.0054, 0.000145},
          {{R, 11.7511, 15, 0.697765}, 0.0012, 0.000099}},
         {{1, 6.4211, 0.377711},
          {2, 3.0000, 0.808847},
          {3, 8.6667, 0.193210},
          {4, 6.1471, 0.406920},
          {5, 3.8400, 0.698318}},
         {0.7686, 1.0000, 0.5195, 0.6319, 0.0000, 0.4812, 0.3988, 0.7680},
         0.0006,
         " M(h) ",
         "",
         2},

    };
}

TEST(Htestw, TestsAgreeWithTheirFormulasOnStructuredData) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Selection run = select(c.histories);
        const std::vector<Printed> printed = testing::printedResults(run.lines);
        ASSERT_EQ(printed.size(), c.results.size());
        for (size_t i = 0; i < printed.size(); ++i) {
            SCOPED_TRACE("result " + std::to_string(i + 1));
            const Expected& e = c.results[i];
            EXPECT_EQ(printed[i].kind, e.printed.kind);
            EXPECT_EQ(printed[i].df, e.printed.df);
            EXPECT_NEAR(printed[i].chisq, e.printed.chisq, e.chisqTolerance);
            EXPECT_NEAR(printed[i].probability, e.printed.probability, e.probabilityTolerance);
        }

        // The table by frequency of capture depends on no estimate of N.
        const std::vector<testing::PrintedRow> rows = testing::frequencyRows(run.lines);
        ASSERT_EQ(rows.size(), c.frequencyRows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].r, c.frequencyRows[i].r);
            EXPECT_EQ(rows[i].df, 6);
            EXPECT_NEAR(rows[i].chisq, c.frequencyRows[i].chisq, 6e-4 + 5e-5 * c.frequencyRows[i].chisq);
            EXPECT_NEAR(rows[i].probability, c.frequencyRows[i].probability, 1e-5);
        }

        const std::array<double, 8> criteria = testing::printedCriteria(run.lines);
        for (int m = 0; m < 8; ++m) {
            EXPECT_NEAR(criteria[m], c.criteria[m], 0.005 + c.criteriaTolerance) << "model " << m + 1;
        }
        EXPECT_EQ(testing::appropriateModel(run.lines), c.chosen);
        EXPECT_EQ(testing::secondModel(run.lines), c.second);
        EXPECT_EQ(run.MODSEL, c.MODSEL);

        // TSTPRB(1..7) are the probabilities of the seven tests (5: the total).
        const std::array<size_t, 7> resultOfTest = {0, 1, 2, 3, 4, 7, 8};
        EXPECT_EQ(run.TSTPRB[0], -7.0f);  // the closure test's element is not touched
        for (int k = 1; k <= 7; ++k) {
            const Expected& e = c.results[resultOfTest[k - 1]];
            EXPECT_NEAR(run.TSTPRB[k], e.printed.probability, e.probabilityTolerance) << "test " << k;
        }
    }
}

// The chosen model prints 1.00 and the lowest 0.00, whatever the data.
TEST(Htestw, CriteriaRunFromZeroToOne) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Selection run = select(c.histories);
        const std::string line = testing::criteriaLine(run.lines);
        int ones = 0, zeros = 0;
        for (int m = 0; m < 8; ++m) {
            const std::string field = line.substr(9 + 9 * m, 6);
            ones += field == "  1.00";
            zeros += field == "  0.00";
        }
        EXPECT_EQ(ones, 1) << line;
        EXPECT_GE(zeros, 1) << line;
    }
}

// Without PRINT nothing is written, and the choice, the probabilities and
// every test of the result (5a and 5b, the table by frequency of capture
// among them) are the same as with it.
TEST(Htestw, QuietRunWritesNothingAndFindsTheSame) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Selection loud = select(c.histories, true, false);
        const Selection quiet = select(c.histories, false, false);
        EXPECT_TRUE(quiet.lines.empty());
        EXPECT_EQ(quiet.MODSEL, loud.MODSEL);
        EXPECT_EQ(quiet.TSTPRB, loud.TSTPRB);
        ASSERT_EQ(quiet.value.tests.size(), loud.value.tests.size());
        for (size_t k = 0; k < loud.value.tests.size(); ++k) {
            const SelectionTest &a = quiet.value.tests[k], &b = loud.value.tests[k];
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ(a.performed, b.performed) << b.name;
            EXPECT_EQ(a.chisq, b.chisq) << b.name;
            EXPECT_EQ(a.ndf, b.ndf) << b.name;
            EXPECT_EQ(a.probability, b.probability) << b.name;
        }
        EXPECT_EQ(quiet.value.frequencyTable, loud.value.frequencyTable);
        ASSERT_EQ(quiet.value.frequencyRows.size(), loud.value.frequencyRows.size());
        for (size_t k = 0; k < loud.value.frequencyRows.size(); ++k) {
            EXPECT_EQ(quiet.value.frequencyRows[k].chisq, loud.value.frequencyRows[k].chisq);
        }
    }
}

// Every animal caught once: no recaptures. The header and the statistics are
// printed, then the error line; MODSEL = 8 and TSTPRB is left alone. Without
// PRINT the error line alone is written.
TEST(Htestw, NoRecapturesAssumesMtbh) {
    const Histories once = {"1000", "0100", "0010", "0001", "1000"};
    const Selection run = select(once);
    EXPECT_EQ(run.MODSEL, 8);
    for (float p : run.TSTPRB) EXPECT_EQ(p, -7.0f);
    ASSERT_EQ(run.lines.size(), 12u);
    EXPECT_EQ(run.lines[0], "<page>");
    EXPECT_EQ(run.lines[5], " Occasion           j=     1    2    3    4");
    EXPECT_EQ(run.lines[10], "");
    EXPECT_EQ(run.lines[11], "  ***  ERROR  ***  No recaptures.  Analysis stopped with model M(tbh) assumed.");

    const Selection quiet = select(once, /*print=*/false);
    EXPECT_EQ(quiet.MODSEL, 8);
    EXPECT_EQ(quiet.lines, (std::vector<std::string>{
                               "", "  ***  ERROR  ***  No recaptures.  Analysis stopped with model M(tbh) assumed."}));
}

// First captures that rise over the occasions: the failure criterion
// sum (t + 1 - 2j) u(j) is not positive, so test 2 fails with it and test 5
// keeps only its 5b part. Histories (t = 4): u = (1, 1, 2, 2), FC =
// 3*1 + 1*1 - 1*2 - 3*2 = -4. 5b by hand: M(j) = 0, 1, 2, 4, M. = 7,
// m(j) = 0, 0, 1, 3, m_tot = 4, w = 3; for j = 2, 3, 4 the cells
// (E1 - m)^2/E1 + (E2 - (M - m))^2/E2 with E1 = 4M/7, E2 = 3M/7 add up to
// 91/48 = 1.8958 with 2 degrees of freedom, probability exp(-x/2) = 0.38755.
TEST(Htestw, FailureCriterionStopsTestTwoAndFiveA) {
    const Histories rising = {"1010", "0101", "0011", "0011", "0001", "0001"};
    const Selection run = select(rising);
    const std::vector<Printed> printed = testing::printedResults(run.lines);
    ASSERT_EQ(printed.size(), 9u);
    EXPECT_EQ(printed[1].kind, Printed::Failed);
    EXPECT_EQ(printed[1].df, -4);
    EXPECT_EQ(run.TSTPRB[2], 0.5f);
    for (size_t i : {4u, 6u}) {  // the total of test 5 and its part 5b
        EXPECT_EQ(printed[i].kind, Printed::Result);
        EXPECT_EQ(printed[i].chisq, 1.896);
        EXPECT_EQ(printed[i].df, 2);
        EXPECT_EQ(printed[i].probability, 0.38755);
    }
    EXPECT_EQ(printed[5].kind, Printed::Failed);  // 5a
    EXPECT_EQ(printed[5].df, -4);
    EXPECT_NEAR(run.TSTPRB[5], 0.38755f, 1e-5f);
}

// Six animals on three occasions, n(j) = 3, 3, 3 and f = 3, 3, 0 (by hand).
// Test 4: all n(j) equal, S1 = 0, a statistic of 0 whose probability of a
// larger value is 1 (not 1 + 1.0E25 from the refused distribution function).
// Test 7: for r = 1 the three cells of 1.0 pool into one of 3.0, for r = 2
// the cells 2.0 and 1.0 into one of 3.0; no degrees of freedom are left, so
// the test is not performed and its probability is 0.5.
TEST(Htestw, DegenerateTables) {
    const Selection run = select({"110", "011", "101", "100", "010", "001"});
    const std::vector<Printed> printed = testing::printedResults(run.lines);
    ASSERT_EQ(printed.size(), 9u);
    EXPECT_EQ(printed[3].kind, Printed::Result);
    EXPECT_EQ(printed[3].chisq, 0.0);
    EXPECT_EQ(printed[3].df, 2);
    EXPECT_EQ(printed[3].probability, 1.0);
    EXPECT_EQ(run.TSTPRB[4], 1.0f);
    EXPECT_EQ(printed[8].kind, Printed::TooSmall);
    EXPECT_EQ(run.TSTPRB[7], 0.5f);
    for (double c : testing::printedCriteria(run.lines)) EXPECT_TRUE(c >= 0.0 && c <= 1.0) << c;
}

// Statistics that are not numbers (here n.) must not stop the procedure: the
// first search interval ends in a not-a-number, so the minimiser cannot meet
// its stopping rule; each of the three searches says so in a warning line,
// the values printed are not numbers, and a model is still chosen.
TEST(Htestw, NotANumberFlowsThroughWithWarnings) {
    const Histories h = testing::constantP(2);
    const CaptureStore store = testing::storeOf(h);
    Stats stats = testing::statsFromHistories(h);
    stats.NDOT = std::nanf("");
    Control io;
    MemoryResultWriter out;
    int32_t modsel = 0;
    std::array<float, 8> tstprb{};
    HypothesisContext ctx{stats, store, io, out, modsel, tstprb};
    HTEST1(ctx);
    int warnings = 0;
    for (const std::string& l : out.lines())
        warnings += l.rfind("  **  Warning  **  The minimiser did not converge", 0) == 0;
    EXPECT_EQ(warnings, 3);
    EXPECT_GE(modsel, 1);
    EXPECT_LE(modsel, 8);
    EXPECT_TRUE(std::isnan(tstprb[1]));
}

}  // namespace
}  // namespace ortolan
