#include "engine/hypothesis/closwk.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/hypothesis/closur.h"
#include "tests/engine/estimators/stats_from_histories.h"
#include "tests/engine/hypothesis/capture_histories.h"
#include "tests/engine/hypothesis/engine_fixture.h"
#include "tests/engine/hypothesis/structured_data.h"

namespace ortolan {
namespace {

using testing::Histories;

struct Closure {
    std::vector<std::string> lines;
    std::array<float, 8> TSTPRB{};
    ClosureTest value;
};

// The test as the simulation runs it: all occasions, the statistics worked
// out directly from the histories.
Closure closure(const Histories& h, bool print = true) {
    const CaptureStore store = testing::storeOf(h);
    const Stats stats = testing::statsFromHistories(h);
    Control io;
    io.PRINT = print;
    MemoryResultWriter out;
    int32_t modsel = 0;
    Closure c;
    c.TSTPRB.fill(-7.0f);
    HypothesisContext ctx{stats, store, io, out, modsel, c.TSTPRB};
    c.value = CLOSU1(ctx);
    c.lines = out.lines();
    return c;
}

const std::string kIndent(15, ' ');

struct Row {
    int f;
    double z, P;
};

// The z-value and probability records, and the table rows, read by their
// columns (z F10.3 and P F10.5 from column 37; rows: f I2 from 23, z_f F10.3
// from 33, P_f F11.5 from 45).
struct PrintedClosure {
    double z = 0, P = 0;
    std::vector<Row> rows;
};

PrintedClosure readClosure(const std::vector<std::string>& lines) {
    PrintedClosure p;
    bool inTable = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.rfind(kIndent + "z-value" + std::string(29, ' '), 0) == 0) {
            EXPECT_EQ(l.size(), 61u) << l;
            p.z = std::stod(l.substr(51, 10));
        } else if (l.rfind(kIndent + "Probability of a smaller value      ", 0) == 0) {
            EXPECT_EQ(l.size(), 61u) << l;
            p.P = std::stod(l.substr(51, 10));
        } else if (l == kIndent + std::string(40, '-')) {
            inTable = true;
            ++i;  // the empty record under the rule
        } else if (inTable) {
            EXPECT_EQ(l.size(), 55u) << l;
            EXPECT_EQ(l.substr(0, 22), std::string(22, ' ')) << l;
            p.rows.push_back({std::stoi(l.substr(22, 2)), std::stod(l.substr(32, 10)), std::stod(l.substr(44, 11))});
        }
    }
    return p;
}

// Expected values from a Python reference written for these tests: the spans
// from the histories, A, B, z and each z_f from their formulas in 64-bit
// arithmetic, P = Phi(z) from math.erfc; the generator reproduced exactly.
// Tolerances: the printed rounding (5E-4 for F10.3, 5E-6 for F10.5 and
// F11.5) and the 32-bit sums.
TEST(Closwk, AgreesWithItsFormulaOnStructuredData) {
    const struct {
        const char* name;
        Histories histories;
        double z, P;
        std::vector<Row> rows;
    } cases[] = {
        {"constant p, seed 2",
         testing::constantP(2),
         0.35559,
         0.638925,
         {{2, -0.05726, 0.477169}, {3, 0.57658, 0.717889}, {4, -0.51075, 0.304762}}},
        {"heterogeneity, seed 1",
         testing::heterogeneous(1),
         -0.60161,
         0.273718,
         {{2, -1.85260, 0.031970},
          {3, 0.16137, 0.564101},
          {4, 1.89038, 0.970646},
          {5, 0.46771, 0.680003},
          {6, -0.10000, 0.460172}}},
        {"not closed, seed 1",
         testing::openPopulation(1),
         -10.73286,
         0.0,
         {{2, -6.42364, 0.0}, {3, -6.95329, 0.0}, {4, -6.09303, 0.0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Closure run = closure(c.histories);
        const PrintedClosure p = readClosure(run.lines);
        EXPECT_NEAR(p.z, c.z, 6e-4);
        EXPECT_NEAR(p.P, c.P, 6e-6);
        EXPECT_NEAR(run.TSTPRB[0], c.P, 2e-6);
        for (int k = 1; k <= 7; ++k) EXPECT_EQ(run.TSTPRB[k], -7.0f);
        ASSERT_EQ(p.rows.size(), c.rows.size());
        for (size_t i = 0; i < p.rows.size(); ++i) {
            EXPECT_EQ(p.rows[i].f, c.rows[i].f);
            EXPECT_NEAR(p.rows[i].z, c.rows[i].z, 6e-4);
            EXPECT_NEAR(p.rows[i].P, c.rows[i].P, 6e-6);
        }
        // Without PRINT the test finds the same, its table included.
        const Closure quiet = closure(c.histories, false);
        EXPECT_TRUE(quiet.lines.empty());
        EXPECT_EQ(quiet.value.z, run.value.z);
        ASSERT_EQ(quiet.value.rows.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(quiet.value.rows[i].z, run.value.rows[i].z);
    }
}

// Every animal caught once: no class 2..t-1 is occupied, B = 0, z = 6.0 and
// P = NDTR(6) = 1 - 1E-9, 1.0 in 32 bits; no table.
TEST(Closwk, EveryAnimalCaughtOnce) {
    const Closure run = closure({"1000", "0100", "0010", "0001", "0100"});
    ASSERT_EQ(run.lines.size(), 9u);
    EXPECT_EQ(run.lines[6], kIndent + "Overall test results --");
    EXPECT_EQ(run.lines[7], kIndent + "z-value" + std::string(29, ' ') + "     6.000");
    EXPECT_EQ(run.lines[8], kIndent + "Probability of a smaller value" + std::string(6, ' ') + "   1.00000");
    EXPECT_EQ(run.TSTPRB[0], 1.0f);
}

// No animal in the data: the record says so, also without PRINT, and
// TSTPRB(0) keeps its value.
TEST(Closwk, NoAnimals) {
    const std::vector<std::string> noAnimals = {"", "", "", " No animals were captured.  Analysis stopped."};
    const Closure loud = closure({"0000", "0000"});
    ASSERT_EQ(loud.lines.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(loud.lines.begin() + 6, loud.lines.end()), noAnimals);
    EXPECT_EQ(loud.TSTPRB[0], -7.0f);
    const Closure quiet = closure({"0000", "0000"}, /*print=*/false);
    EXPECT_EQ(quiet.lines, noAnimals);
    EXPECT_EQ(quiet.TSTPRB[0], -7.0f);
}

// t = 4; ten animals caught twice (spans 1 x5, 2 x3, 1 x2: SD(2) = 13) and
// nine caught three times (spans 2 x4, 3 x5: SD(3) = 23), with one animal
// caught on all four occasions and one caught once, which belong to no
// class. By hand: A = 13/10 - 5/3 + 23/9 - 10/4 = -0.31111,
// B = 2*1*5/(10*4*9) + 1*2*5/(9*5*16) = 0.041667, z = A/sqrt(2B) = -1.07772,
// P = Phi(z) = 0.14058; the class of ten gets a row,
// z_2 = (13 - 10*5*1/3) / sqrt(2*10*2*1*5/(3^2*4)) = -1.55563, Phi = 0.05990;
// the class of nine does not. The whole page, checked by hand against the
// layout: heading, the label, two empty records, the overall lines (labels
// from column 16, numbers ending in column 61), the table heading and its
// 40 hyphens, and the row (f in columns 23-24, z_f ending in 42, P_f in 55).
TEST(Closwk, WholeListingAndTheTenAnimalThreshold) {
    const Histories h = {"1100", "1100", "1100", "1100", "1100", "1010", "1010", "1010", "0011", "0011", "1110",
                         "1110", "1110", "1110", "1101", "1101", "1101", "1101", "1101", "1111", "1000"};
    testing::EngineWithData e(h, "task closure test", "closure example");
    CLOSUR(e.engine);
    std::vector<std::string> expected = testing::pageHeader(1);
    const std::vector<std::string> page = {
        "",
        " Test for closure procedure.  See this section of the Monograph for details.",
        " closure example" + std::string(65, ' '),
        "",
        "",
        kIndent + "Overall test results --",
        kIndent + "z-value" + std::string(29, ' ') + "    -1.078",
        kIndent + "Probability of a smaller value" + std::string(6, ' ') + "   0.14058",
        "",
        "",
        kIndent + "Test of closure by frequency of capture.",
        kIndent + "(Frequencies less than 10 are not computed.)",
        "",
        kIndent + "Number of captures  z-value  Probability",
        kIndent + "----------------------------------------",
        "",
        std::string(22, ' ') + " 2" + std::string(8, ' ') + "    -1.556" + "  " + "    0.05990",
    };
    expected.insert(expected.end(), page.begin(), page.end());
    EXPECT_EQ(e.test.resultLines(), expected);
    EXPECT_NEAR(e.engine.TSTPRB[0], 0.140579f, 2e-6f);
}

// Spans are counted in positions of the occasion list: with occasions 1, 3
// and 5 of five, an animal caught on occasions 3 and 5 (positions 2 and 3)
// has span 1 of t = 3. Ten such animals: A = 1 - 4/3, B = 1*1*4/(10*4*9),
// z = -2.23607 (by hand); with spans over the occasion numbers z would be
// positive. The statistics are left as computed for the list.
TEST(Closwk, SpansCountPositionsInTheOccasionList) {
    testing::EngineWithData e(Histories(10, "00101"), "task closure test occasions=1,3,5");
    CLOSUR(e.engine);
    EXPECT_EQ(e.engine.stats.ITT, 3);
    const PrintedClosure p = readClosure(e.test.resultLines());
    EXPECT_NEAR(p.z, -2.23607, 6e-4);
    ASSERT_EQ(p.rows.size(), 1u);
    EXPECT_NEAR(p.rows[0].z, -2.23607, 6e-4);
}

TEST(Closur, NoCapturesReadGivesMessageSeven) {
    testing::EngineWithData e({}, "task closure test");
    e.engine.TSTPRB[0] = 0.25f;
    CLOSUR(e.engine);
    EXPECT_TRUE(e.test.resultLines().empty());
    EXPECT_EQ(e.engine.TSTPRB[0], 0.25f);
    const std::vector<std::string> listing = e.test.listingLines();
    ASSERT_EQ(listing.size(), 3u);
    EXPECT_EQ(listing[1], " ***  ERROR  *** No captures have been read with task read captures.");
}

}  // namespace
}  // namespace ortolan
