#include "engine/hypothesis/udt.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine_run.h"
#include "engine/data/readri.h"
#include "tests/engine/hypothesis/engine_fixture.h"
#include "tests/engine/hypothesis/udt_test_support.h"

namespace ortolan {
namespace {

using testing::Capture;
using Lines = std::vector<std::string>;

std::string blanks(size_t n) { return std::string(n, ' '); }

// An engine holding the captures, with the task card as its current card.
struct UdtRun {
    testing::EngineWithData e;
    UdtRun(int t, const std::vector<Capture>& captures, std::string_view card = "task uniform density test",
           std::string_view label = "")
        : e({}, card, label) {
        const Title kept = e.engine.captures.DATLBL;
        e.engine.captures = testing::storeWithCaptures(t, captures);
        e.engine.captures.DATLBL = kept;
    }
    Lines run() {
        UDT(e.engine);
        return e.test.resultLines();
    }
};

// The records after the first occurrence of `title`, up to the next test
// title (without the empty records before it) or the end.
Lines section(const Lines& lines, const std::string& title) {
    Lines out;
    bool in = false;
    for (const std::string& l : lines) {
        if (in && l.find("Chi-square test of uniform density") != std::string::npos) break;
        if (in) out.push_back(l);
        if (l.find(title) != std::string::npos) in = true;
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

const std::string kMessage7 = " ***  ERROR  *** No captures have been read with task read captures.";
const std::string kMessage5 = " ***  ERROR  *** Program dimensions exceeded.  see users manual.";
const std::string kScanning = "                  Scanning for a new task card.";

TEST(Udt, NoCapturesReadGivesMessageSeven) {
    testing::EngineWithData e({}, "task uniform density test");
    UDT(e.engine);
    EXPECT_EQ(e.test.listingLines(), (Lines{"", kMessage7, kScanning}));
    EXPECT_TRUE(e.test.resultLines().empty());
}

// Grids beyond the station matrix: message 5, nothing counted or printed,
// and the occasion list on the card is not even read.
TEST(Udt, GridTooLargeGivesMessageFive) {
    const struct { float x, y; } corners[] = {{40.0f, 26.0f}, {151.0f, 1.0f}, {31.6f, 31.6f}};
    for (const auto& corner : corners) {
        SCOPED_TRACE(::testing::Message() << "(" << corner.x << ", " << corner.y << ")");
        UdtRun r(2, {{1, 1, 1.0f, 1.0f}, {1, 2, corner.x, corner.y}}, "task uniform density test occasions=9");
        EXPECT_TRUE(r.run().empty());
        EXPECT_EQ(r.e.test.listingLines(), (Lines{"", kMessage5, kScanning}));
    }
}

// A deck read by the capture reader and tested, the whole result stream
// checked by hand against the layout: the heading (label in columns 2-81),
// the matrix (column numbers I4 from column 11 under "  Columns ", the rule
// of 7 hyphens, "+" in column 10 and 16 hyphens, "i" in column 10 of the
// spacer and row records, cells I4 from column 11), the note; on the second
// page the three tests (labels in 15 columns, classes I10 and F10.3 from
// column 16; the total F10.2 in columns 23-32, the degrees of freedom I3 in
// 40-42; the probability F6.4 in columns 41-46).
//
// The data: 21 captures of seven animals over three occasions, one of them
// at (2.5, 3.49), which is station (3, 3); an eighth animal is caught at
// (0.3, 2), whose column rounds to 0, and is in no cell. The station matrix
//   1 0 2 1 / 0 3 1 2 / 2 1 4 0 / 0 2 1 1
// gives by hand: rows 4, 6, 7, 4 against 21/4 = 5.25, X2 = (1.5625 + 0.5625
// + 3.0625 + 1.5625)/5.25 = 1.2857, P(chi2(3) > 1.2857) = 0.7325; columns 3,
// 6, 8, 4, X2 = (5.0625 + 0.5625 + 7.5625 + 1.5625)/5.25 = 2.8095, P =
// 0.4219; rings: the 12 outer stations hold 12 against 12*21/16 = 15.75, the
// inner 2 x 2 block holds 9 against 5.25, X2 = 14.0625/15.75 + 14.0625/5.25
// = 3.5714, P(chi2(1) > 3.5714) = erfc(sqrt(3.5714/2)) = 0.0588.
TEST(Udt, WholeListingOfADeck) {
    testing::TestSessionOf<Engine> test(
        "task read captures occasions=3 xy complete\n"
        "format='(a3,6f5.0)' data='Hand-checked grid'\n"
        "read input\n"
        "a01    1    1    3    1    3    1\n"
        "a02    4    1    2    2    2    2\n"
        "a03    2    2    3    2    4    2\n"
        "a04    4    2    1    3    1    3\n"
        "a05    2    3    3    3    3    3\n"
        "a06    3    3  2.5 3.49    2    4\n"
        "a07    2    4    3    4    4    4\n"
        "a08    0    0  0.3    2    0    0\n"
        "task uniform density test\n");
    Engine& engine = test.session;
    const std::vector<TaskRoutine> tasks = {{"read captures", [&] { READRI(engine); }},
                                            {"uniform density test", [&] { UDT(engine); }}};
    runMainLoop(engine, tasks);
    for (const std::string& l : test.listingLines()) EXPECT_EQ(l.find("***"), std::string::npos) << l;

    const Lines heading = {"", " Test for uniform density.  See this section of the Monograph for details.",
                           " Hand-checked grid" + blanks(63), "", ""};
    Lines expected = testing::pageHeader(1);
    expected.insert(expected.end(), heading.begin(), heading.end());
    const Lines page1 = {
        "",
        blanks(16) + "Matrix of captures per trap station.",
        "",
        "  Columns    1   2   3   4",
        "  -------+----------------",
        "         i",
        "  Row  1 i   1   0   2   1",
        "         i",
        "  Row  2 i   0   3   1   2",
        "         i",
        "  Row  3 i   2   1   4   0",
        "         i",
        "  Row  4 i   0   2   1   1",
        "",
        "",
        "",
        " In the above matrix, trap coordinates are rounded to the nearest whole integer.",
        " In the following goodness of fit tests, trap coordinates that are not integers",
        " and non-rectangular trapping grids will cause spurious results.",
    };
    expected.insert(expected.end(), page1.begin(), page1.end());
    const Lines header2 = testing::pageHeader(2);
    expected.insert(expected.end(), header2.begin(), header2.end());
    expected.insert(expected.end(), heading.begin(), heading.end());
    const Lines page2 = {
        "",
        "",
        "",
        "          Chi-square test of uniform density by rows.",
        "",
        "",
        "  Row                   1         2         3         4",
        "  Observed              4         6         7         4",
        "  Expected          5.250     5.250     5.250     5.250",
        "  Chi-square        0.298     0.107     0.583     0.298",
        "",
        "   Total chi-square =       1.29  with   3 degrees of freedom.",
        "          Probability of larger value = 0.7325",
        "",
        "",
        "",
        "           Chi-square test of uniform density by columns.",
        "",
        "",
        "  Column                1         2         3         4",
        "  Observed              3         6         8         4",
        "  Expected          5.250     5.250     5.250     5.250",
        "  Chi-square        0.964     0.107     1.440     0.298",
        "",
        "   Total chi-square =       2.81  with   3 degrees of freedom.",
        "          Probability of larger value = 0.4219",
        "",
        "",
        "",
        "          Chi-square test of uniform density by rings (outer ring is number 1).",
        "",
        "",
        "  Ring                  1         2",
        "  Observed             12         9",
        "  Expected         15.750     5.250",
        "  Chi-square        0.893     2.679",
        "",
        "   Total chi-square =       3.57  with   1 degrees of freedom.",
        "          Probability of larger value = 0.0588",
    };
    expected.insert(expected.end(), page2.begin(), page2.end());
    EXPECT_EQ(test.resultLines(), expected);
}

// "occasions=2-4" counts only the captures of occasions 2, 3 and 4, and the
// engine's occasion list, which later tasks read, is left as it was.
TEST(Udt, OccasionListOnTheCard) {
    std::vector<Capture> captures;
    for (int j = 1; j <= 5; ++j) captures.push_back({1, j, static_cast<float>(j), 1.0f});  // (j, 1)
    UdtRun r(5, captures, "task uniform density test occasions=2-4");
    r.e.engine.occasions.setAll(5);
    const Lines lines = r.run();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "  Row  1 i   0   1   1   1   0"), 1);
    EXPECT_EQ(r.e.engine.occasions.NSEL, 5);
}

// An occasion list that VARSEL refuses at once (a blank after "occasions=")
// is empty: every count is 0, the expected values are 0 and the chi-square
// values and probabilities are not numbers; the task goes on to the end.
TEST(Udt, EmptyOccasionListCountsNothing) {
    UdtRun r(2, {{1, 1, 4.0f, 4.0f}, {2, 2, 1.0f, 1.0f}}, "task uniform density test occasions= 1");
    const Lines lines = r.run();
    EXPECT_EQ(r.e.test.listingLines(), (Lines{" The comma in col. 37 must be preceeded by a no."}));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "  Row  4 i   0   0   0   0"), 1);
    const Lines rows = section(lines, "by rows.");
    EXPECT_EQ(rows[3], "  Observed              0         0         0         0");
    EXPECT_EQ(rows[4], "  Expected          0.000     0.000     0.000     0.000");
    EXPECT_EQ(rows[5], "  Chi-square          NaN       NaN       NaN       NaN");
    EXPECT_EQ(rows[7], "   Total chi-square =        NaN  with   3 degrees of freedom.");
    EXPECT_EQ(rows[8], "          Probability of larger value =    NaN");
    EXPECT_EQ(section(lines, "by rings").back(), "          Probability of larger value =    NaN");
}

// Degenerate grids. One row or one column: the test along it has one class,
// X2 = 0 with 0 degrees of freedom, for which CDTR returns -1.0E25, so the
// probability 1 - P does not fit F6.4; the grid holds no ring.
TEST(Udt, DegenerateGrids) {
    const struct {
        const char* name;
        std::vector<Capture> captures;
        Lines matrix;  // the row records of the matrix
        std::string rowsTotal, rowsP, columnsTotal, columnsP;
        int NRING;
    } cases[] = {
        {"one row of five",
         {{1, 1, 1.0f, 1.0f}, {1, 2, 5.0f, 1.0f}, {2, 1, 5.0f, 1.0f}},
         {"  Row  1 i   1   0   0   0   2"},
         "   Total chi-square =       0.00  with   0 degrees of freedom.",
         "          Probability of larger value = ******",
         // columns 1, 0, 0, 0, 2 against 0.6: X2 = (0.16 + 3*0.36 + 1.96)/0.6 = 5.3333; P(chi2(4) > 5.3333)
         // = exp(-2.6667)(1 + 2.6667) = 0.2548
         "   Total chi-square =       5.33  with   4 degrees of freedom.",
         "          Probability of larger value = 0.2548",
         0},
        {"one column of three",
         {{1, 1, 1.0f, 3.0f}, {2, 1, 1.0f, 3.0f}, {2, 2, 1.0f, 2.0f}, {3, 1, 1.0f, 2.0f}},
         {"  Row  1 i   0", "  Row  2 i   2", "  Row  3 i   2"},
         // rows 0, 2, 2 against 4/3: X2 = (16/9 + 2*4/9)/(4/3) = 2; P(chi2(2) > 2) = exp(-1) = 0.3679
         "   Total chi-square =       2.00  with   2 degrees of freedom.",
         "          Probability of larger value = 0.3679",
         "   Total chi-square =       0.00  with   0 degrees of freedom.",
         "          Probability of larger value = ******",
         0},
        {"data without coordinates: one station",
         {{1, 1, 1.0f, 1.0f}, {1, 2, 1.0f, 1.0f}, {2, 2, 1.0f, 1.0f}},
         {"  Row  1 i   3"},
         "   Total chi-square =       0.00  with   0 degrees of freedom.",
         "          Probability of larger value = ******",
         "   Total chi-square =       0.00  with   0 degrees of freedom.",
         "          Probability of larger value = ******",
         0},
        // Every capture at the centre of a 3 x 3 grid (coordinates that are
        // not whole numbers): X2 = (k - 1) N = 20 in both tests, P = exp(-10).
        // Animal 6 sets XMAX = 3.2 and YMAX = 2.8 at points off the grid.
        {"every capture at one station",
         {{1, 1, 2.2f, 1.6f},
          {1, 2, 1.8f, 2.4f},
          {2, 1, 2.0f, 2.0f},
          {2, 2, 2.4f, 2.4f},
          {3, 1, 1.5f, 1.5f},
          {3, 2, 2.49f, 2.49f},
          {4, 1, 2.0f, 2.0f},
          {4, 2, 2.0f, 2.0f},
          {5, 1, 2.0f, 2.0f},
          {5, 2, 2.0f, 2.0f},
          {6, 1, 3.2f, 0.3f},
          {6, 2, 0.3f, 2.8f}},
         {"  Row  1 i   0   0   0", "  Row  2 i   0  10   0", "  Row  3 i   0   0   0"},
         "   Total chi-square =      20.00  with   2 degrees of freedom.",
         "          Probability of larger value = 0.0000",
         "   Total chi-square =      20.00  with   2 degrees of freedom.",
         "          Probability of larger value = 0.0000",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UdtRun r(2, c.captures);
        const Lines lines = r.run();
        Lines matrix;
        for (const std::string& l : lines)
            if (l.rfind("  Row", 0) == 0 && l.size() > 9 && l[9] == 'i') matrix.push_back(l);
        EXPECT_EQ(matrix, c.matrix);
        const Lines rows = section(lines, "by rows."), columns = section(lines, "by columns.");
        ASSERT_GE(rows.size(), 5u);
        ASSERT_GE(columns.size(), 5u);
        EXPECT_EQ(rows[rows.size() - 3], "");  // the record before the total is empty
        EXPECT_EQ(rows[rows.size() - 2], c.rowsTotal);
        EXPECT_EQ(rows.back(), c.rowsP);
        EXPECT_EQ(columns[columns.size() - 2], c.columnsTotal);
        EXPECT_EQ(columns.back(), c.columnsP);
        EXPECT_EQ(section(lines, "by rings"),
                  (Lines{"", "",
                         " Test not performed because there is only " + std::string(2, ' ') + std::to_string(c.NRING) +
                             " ring(s) that can be constructed."}));
    }
}

// A grid 30 stations wide: the column heading stops at 25 numbers, each row
// goes on in a record of "        i " and the last 5 cells; the columns test
// prints 30 columns in five blocks of six.
TEST(Udt, WideRowsContinueOnFurtherRecords) {
    std::vector<Capture> captures;
    for (int c = 1; c <= 30; ++c) captures.push_back({c, 1, static_cast<float>(c), static_cast<float>(1 + c % 2)});
    UdtRun r(1, captures);
    const Lines lines = r.run();
    std::string heading = "  Columns ", row1 = "  Row  1 i", row2 = "  Row  2 i";
    for (int c = 1; c <= 25; ++c) {
        heading += (c < 10 ? "   " : "  ") + std::to_string(c);
        row1 += c % 2 == 0 ? "   1" : "   0";
        row2 += c % 2 == 1 ? "   1" : "   0";
    }
    const Lines matrix = {heading, "  -------+" + std::string(100, '-'), "         i",
                          row1,    "        i    1   0   1   0   1",     "         i",
                          row2,    "        i    0   1   0   1   0"};
    const auto at = std::find(lines.begin(), lines.end(), heading);
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(Lines(at, at + 8), matrix);
    EXPECT_EQ(*(at + 8), "");

    const Lines columns = section(lines, "by columns.");
    int blocks = 0;
    for (const std::string& l : columns) blocks += l.rfind("  Column", 0) == 0;
    EXPECT_EQ(blocks, 5);
    EXPECT_NE(std::find(columns.begin(), columns.end(),
                        "  Column               25        26        27        28        29        30"),
              columns.end());
}

// Seven rows print two blocks, rows 1-6 and row 7 alone; the matrix A of
// the Python reference (rows 16, 18, 20, 15, 17, 19, 21 against 18).
TEST(Udt, SevenRowsPrintTwoBlocks) {
    UdtRun r(5, testing::capturesOfMatrix(testing::matrixA(), 5), "task uniform density test", "seven rows");
    const Lines rows = section(r.run(), "by rows.");
    const Lines expected = {
        "",
        "",
        "  Row                   1         2         3         4         5         6",
        "  Observed             16        18        20        15        17        19",
        "  Expected         18.000    18.000    18.000    18.000    18.000    18.000",
        "  Chi-square        0.222     0.000     0.222     0.500     0.056     0.056",
        "",
        "  Row                   7",
        "  Observed             21",
        "  Expected         18.000",
        "  Chi-square        0.500",
        "",
        "   Total chi-square =       1.56  with   6 degrees of freedom.",
        "          Probability of larger value = 0.9557",
    };
    EXPECT_EQ(rows, expected);
}

// The same number of captures at every station of a 10 x 10 grid: X2 = 0
// and probability 1 in all three tests (the rings test has five rings).
TEST(Udt, UniformGridPrintsProbabilityOne) {
    UdtRun r(18, testing::capturesOfMatrix(testing::StationMatrix(10, std::vector<int>(10, 3)), 18));
    const Lines lines = r.run();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "          Probability of larger value = 1.0000"), 3);
    EXPECT_EQ(section(lines, "by rows.").end()[-2], "   Total chi-square =       0.00  with   9 degrees of freedom.");
    EXPECT_EQ(section(lines, "by columns.").end()[-2],
              "   Total chi-square =       0.00  with   9 degrees of freedom.");
    EXPECT_EQ(section(lines, "by rings").end()[-2], "   Total chi-square =       0.00  with   4 degrees of freedom.");
}

TEST(Udt, NothingPrintedWhilePrintIsOff) {
    UdtRun r(1, {{1, 1, 2.0f, 2.0f}});
    r.e.engine.io.PRINT = false;
    EXPECT_TRUE(r.run().empty());
    EXPECT_TRUE(r.e.test.listingLines().empty());
}

}  // namespace
}  // namespace ortolan
