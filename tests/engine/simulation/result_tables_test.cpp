/*
 * Checks the printed result tables of a simulation as exact text, column for column. Each test
 * fills a SimulationControl by hand with tallies, failures, coverage and test counts, so no
 * simulation runs and every printed figure can be worked out on paper. The tables are then printed
 * into memory and compared with expected lines, either as a whole page or at fixed line positions.
 * Those positions depend on the number of heading lines, so a layout change moves them all.
 */
#include "engine/simulation/result_tables.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/simulation/stats_calc.h"
#include "engine/simulation/task_card.h"

namespace ortolan {
namespace {

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
// A dash is the single byte C4 here, so n dashes take n characters. The helper of the same name in
// simulation_deck.h builds U+2500 instead, as the listing shows it, and the two cannot be swapped.
std::string dashes(int n) { return std::string(static_cast<size_t>(n), '\xC4'); }

// Each call prints into a fresh writer, so line indices in the tests count from 0 at the top of
// the page.
std::vector<std::string> printed(const SimulationControl& sc, std::string_view label) {
    MemoryResultWriter out;
    printResultTables(sc, makeTitle(label), out);
    return out.lines();
}

const std::vector<std::string> kPointHeading = {
    " " + blanks(62) + "Lower" + blanks(7) + "Upper",
    " " + blanks(8) + "Times   Percent" + blanks(13) + "Average    Standard  Confidence  Confidence",
    "  Model Selected Selected  Failures  Estimate  Deviation       Bound       Bound",
    "  " + dashes(5) + " " + dashes(8) + " " + dashes(8) + "  " + dashes(8) + "  " + dashes(8) + "  " + dashes(9) +
        "  " + dashes(10) + "  " + dashes(10),
};
// The opening empty line counts as part of this heading, making it five lines against four for the
// point estimates. The rule starts one column further left but has three blanks before the
// deviation column, so both rules end at column 80.
const std::vector<std::string> kIntervalHeading = {
    "",
    " " + blanks(36) + "Average" + blanks(19) + "Lower" + blanks(7) + "Upper",
    " " + blanks(16) + "Percent" + blanks(12) + "Interval    Standard  Confidence  Confidence",
    " Model Coverage Coverage  Failures    Length   Deviation       Bound       Bound",
    " " + dashes(5) + " " + dashes(8) + " " + dashes(8) + "  " + dashes(8) + "  " + dashes(8) + "   " + dashes(9) +
        "  " + dashes(10) + "  " + dashes(10),
};

// The left operand is taken by value, so a chain of additions grows a copy and the shared heading
// constants stay unchanged.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Six replications of the Appropriate procedure: M(o) chosen four times
// (estimates 100, 110, 120 and a failure; interval lengths 20, 30, 40, two
// covering N), M(h) once (estimate 200, length 50, covering), M(tbh) once;
// test 1 rejecting once at 0.01, twice at 0.05, three times at 0.10, the
// closure test six times at 0.10 only.
//
// The whole page was checked by hand against the layouts. Hand figures:
// M(o) 4 selected = 66.67 %, mean 110, SD sqrt(200 / 2) = 10, bounds
// 110 -+ 4.303 * 10 / sqrt(3) = 85.16, 134.84; M(h) one value: 200, rest 0;
// total over {100, 110, 120, 200}: mean 132.5, SD sqrt(6275 / 3) = 45.735,
// bounds 132.5 -+ 1.96 * 45.735 / 2 = 87.68, 177.32. Lengths of M(o): mean
// 30, SD 10, bounds 5.16, 54.84, coverage 2 / 3; total coverage
// 3 / (6 - 1 failure - 1 M(tbh)) = 75 %. Test 1: 1/6, 2/6, 3/6.
TEST(ResultTables, WholePageOfAnAppropriateSimulation) {
    SimulationControl sc;
    sc.NREP = 6;
    sc.IEST = IEST_APPROPRIATE;
    setDefaultStructure(sc);
    // The last argument of STATS is the tally slot: estimates go to the model's number (1 is M(o),
    // 2 is M(h)) and interval lengths to that number plus 8, hence 9 and 10 below.
    for (const float v : {100.0f, 110.0f, 120.0f}) STATS(sc.tallies, v, 1);
    STATS(sc.tallies, 200.0f, 2);
    // A failure adds no value to the tallies but still counts as a selection: 3 estimates + 1
    // failure = 4 of 6.
    sc.FAIL_(1) = 1;
    // M(tbh) yields no estimate, so its selection is set directly in the count. The total row
    // leaves it out and shows 4, the number of estimates.
    sc.tallies.COUNT(8) = 1;
    for (const float w : {20.0f, 30.0f, 40.0f}) STATS(sc.tallies, w, 9);
    STATS(sc.tallies, 50.0f, 10);
    sc.COVER(1) = 2;
    sc.COVER(2) = 1;
    sc.TSTCNT(1) = {1, 2, 3};
    sc.TSTCNT(8) = {0, 0, 6};

    const std::string zeroTail = "        0        0.00       0.000        0.00        0.00";
    // A model's bounds use the Student t value for its number of estimates less one (4.303 for
    // three), while the total uses 1.96 even with only four.
    const std::vector<std::string> expected =
        std::vector<std::string>{
            "<page>",
            "",
            " Data simulation procedure. See field procedures in Monograph for details.",
            " Tables" + blanks(74),
            "",
            "",
            " " + blanks(20) + "M o d e l   S e l e c t i o n   R e s u l t s",
            "",
            " " + blanks(34) + "Point Estimates",
        } +
        kPointHeading +
        std::vector<std::string>{
            "  M(o)      4     66.67        1      110.00      10.000       85.16      134.84",
            "  M(h)      1     16.67        0      200.00       0.000        0.00        0.00",
            "  M(b)      0      0.00" + zeroTail,
            "  M(bh)     0      0.00" + zeroTail,
            "  M(t)      0      0.00" + zeroTail,
            "  M(th)     0      0.00" + zeroTail,
            "  M(tb)     0      0.00" + zeroTail,
            " M(tbh)     1     16.67        0        0.00       0.000        0.00        0.00",
            "  Total     4                         132.50      45.735       87.68      177.32",
            "",
            "",
            " " + blanks(24) + "Interval Estimate Lengths",
        } +
        kIntervalHeading +
        std::vector<std::string>{
            "  M(o)      2     66.67        1       30.00      10.000        5.16       54.84",
            "  M(h)      1    100.00        0       50.00       0.000        0.00        0.00",
            "  M(b)      0      0.00" + zeroTail,
            "  M(bh)     0      0.00" + zeroTail,
            "  M(t)      0      0.00" + zeroTail,
            "  M(th)     0      0.00" + zeroTail,
            "  M(tb)     0      0.00" + zeroTail,
            " M(tbh)     0      0.00" + zeroTail,
            "  Total     3     75.00",
            "",
            "",
            "",
            " " + blanks(9) + "T e s t   S i z e   R e s u l t s",
            "",
            "",
            "",
            " " + blanks(10) + "Test" + blanks(13) + "0.01    0.05    0.10",
            " " + dashes(23) + "  " + dashes(6) + "  " + dashes(6) + "  " + dashes(6),
            "    M(o)    vs.    M(h)     0.17    0.33    0.50",
            "    M(o)    vs.    M(b)     0.00    0.00    0.00",
            "    M(o)    vs.    M(t)     0.00    0.00    0.00",
            "    M(h)  vs. not  M(h)     0.00    0.00    0.00",
            "    M(b)  vs. not  M(b)     0.00    0.00    0.00",
            "    M(t)  vs. not  M(t)     0.00    0.00    0.00",
            "    M(h)  vs. not  M(bh)    0.00    0.00    0.00",
            "          closure           0.00    0.00    1.00",
        };
    const std::vector<std::string> lines = printed(sc, "Tables");
    // Stops the test on a length mismatch, since the loop below would otherwise read past the end
    // of the expected lines.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(lines[k], expected[k]) << "line " << k;
}

// Totals over too few estimates (the total row divides by TOTN and by
// TOTN - 1): no estimate prints 0 throughout, one
// estimate its value and 0 for the rest; a coverage total with no
// replication that gave an estimate is 0. One estimator: no test table.
TEST(ResultTables, TotalsOverTooFewEstimates) {
    SimulationControl sc;
    sc.NREP = 2;
    sc.IEST = IEST_APPROPRIATE;
    setDefaultStructure(sc);
    // Both replications select M(tbh), so there are no estimates, and the coverage total would
    // divide by 2 - 0 failures - 2 = 0.
    sc.tallies.COUNT(8) = 2;
    std::vector<std::string> lines = printed(sc, "");
    // Nine lines of titles and four of heading come first, so the row of model m is at index 12 +
    // m, the estimate total at 21 and the coverage total at 38.
    EXPECT_EQ(lines[20], " M(tbh)     2    100.00        0        0.00       0.000        0.00        0.00");
    EXPECT_EQ(lines[21], "  Total     0                           0.00       0.000        0.00        0.00");
    EXPECT_EQ(lines[38], "  Total     0      0.00");

    SimulationControl one;
    one.NREP = 3;
    one.IEST = 5;
    setDefaultStructure(one);
    STATS(one.tallies, 250.0f, 5);
    // One estimate and two failures give 3 of 3 selected. The coverage divisor is then 3 - 2 = 1,
    // with no interval covering.
    one.FAIL_(5) = 2;
    lines = printed(one, "");
    EXPECT_EQ(lines[17], "  M(t)      3    100.00        2      250.00       0.000        0.00        0.00");
    EXPECT_EQ(lines[21], "  Total     1                         250.00       0.000        0.00        0.00");
    EXPECT_EQ(lines.back(), "  Total     0      0.00");
    // The coverage total at index 38 is the last line, so 39 lines mean nothing follows it.
    EXPECT_EQ(lines.size(), 39u) << "no test-size table for one estimator";
}

}  // namespace
}  // namespace ortolan
