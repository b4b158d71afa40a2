// The M(tb) report: the estimates with standard errors, intervals and
// correlations (PRNT), and the goodness-of-fit test (TEST).

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/estimators/mtb/goodness_of_fit.h"
#include "engine/estimators/mtb/mtb.h"
#include "engine/estimators/mtb/mtb_estimates.h"
#include "engine/estimators/mtb/prnt.h"
#include "engine/estimators/mtb/test.h"
#include "tests/engine/estimators/mtb_test_support.h"

namespace ortolan {
namespace {

using testing::EXAMPLE_M;
using testing::EXAMPLE_U;
using testing::mtbStats;
using testing::readableLines;

std::vector<std::string> listing(const Stats& stats, const std::string& title) {
    Control io;
    io.PRINT = true;
    MemoryResultWriter out;
    EstimatorContext ctx{stats, io, out};
    MTB(ctx, makeTitle(title));
    return readableLines(out);
}

std::vector<std::string> tail(const std::vector<std::string>& lines, const std::string& from) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == from) return std::vector<std::string>(lines.begin() + static_cast<long>(i), lines.end());
    }
    return {};
}

// The whole M(tb) listing of the example data u = (30, 25, 20, 15, 10),
// m = (0, 10, 15, 20, 22) with PRINT and without DEBUG.
//
// Checked by hand against the layouts, line by line: the heading; the "MLE
// found" lines; the data lines (labels in 5 columns, values in I5); the
// table heading with "Parameter", "Standard", "Coefficient" and "95 Percent
// Confidence" at columns 9, 21, 39 and 54 and the second heading line at 9,
// 23, 39 and 59, the rules of 9, 8, 12 and 26 box characters at 9, 21, 39
// and 54; the rows with the estimate in columns 8-16, SE 21-27, CV 39-46 and
// the bounds 54-62 and 64-72; the correlation table (I8 column numbers after
// two blanks, a rule of 8 (t+2) + 2 = 58, rows I2 and F8.4); the new page of
// the goodness-of-fit test with the title, the five explanations, the table
// of expected values (I2, 2 F9.5, 3 F11.2, a rule of 53), the cell table
// (recapture cells 2..5, then first-capture cells 1..5; I4, 5X, F8.1, 5X,
// F8.1, 3X, F11.3 between rules of 50), the totals from column 10 and the
// pooling advice; no pooled table, the first and last cells having expected
// values above 2; and the closing lines.
//
// Every number was also rendered by an independent Python script from the
// layouts and its own values: the fit at N = 137 from the direct
// maximisation of mtb_fit_test.cpp (p = 0.2189781, 0.2456017, 0.2387907,
// 0.2328669, 0.2071469, theta = 1.1277399), standard errors and
// correlations from the decimal second method there (SE of N-hat
// 46.1104676), the profile bounds 107 and none from the search script of
// mtb_search_test.cpp, expected values Eu, EM, Em = c EM from the fit,
// X2 = 0.41444601 and, for 2 degrees of freedom, a significance level of
// exp(-X2 / 2) = 0.81283836; values near a rounding edge were settled with
// ten digits (CV of p(3) 0.6355081, lower bound of p(4) 0.0440467, upper
// bound of theta 2.7745266, correlations 0.9580455 and -0.9705474, Eu(3)
// 19.2753359, EM(4) 75.5547145). The script's lines and the engine's are
// identical.
const std::vector<std::string> EXAMPLE_LISTING = {
    "<page>",
    " Population estimation for capture-recapture model M(tb)",
    " See model M(tb) of Burnham (In Prep.)",
    " Example data                                                                    ",
    "",
    " The MLE of N has been found; it is  137.",
    " Full information given below.                    *** MLE's have been found ***",
    "",
    "",
    " Number of capture occasions =  5",
    "",
    "    i=    1    2    3    4    5",
    " u(i)=   30   25   20   15   10",
    " m(i)=    0   10   15   20   22",
    " M(i)=    0   30   55   75   90  100",
    "",
    " Results of estimation are:",
    "",
    "         Parameter   Standard          Coefficient    95 Percent Confidence",
    "         Estimate      Error           Of Variation        Interval",
    "         ─────────   ────────          ────────────   ──────────────────────────",
    " p(01)     0.2190      0.082              0.373          0.0990    0.4170",
    " p(02)     0.2456      0.124              0.505          0.0807    0.5470",
    " p(03)     0.2388      0.152              0.636          0.0576    0.6170",
    " p(04)     0.2329      0.172              0.738          0.0440    0.6667",
    " p(05)     0.2071      0.176              0.849          0.0311    0.6804",
    " Theta     1.1277      0.547              0.485          0.4584    2.7745",
    " N-hat        137     46.110              0.337             105       346",
    "         ─────────   ────────          ────────────   ──────────────────────────",
    "",
    " Sampling correlations of parameter estimates:",
    "",
    "          1       2       3       4       5       6       7",
    " ──────────────────────────────────────────────────────────",
    "  1  1.0000  0.8587  0.8701  0.8744  0.8752 -0.8766 -0.9017",
    "  2  0.8587  1.0000  0.9260  0.9318  0.9336 -0.9417 -0.9523",
    "  3  0.8701  0.9260  1.0000  0.9484  0.9508 -0.9624 -0.9649",
    "  4  0.8744  0.9318  0.9484  1.0000  0.9580 -0.9714 -0.9697",
    "  5  0.8752  0.9336  0.9508  0.9580  1.0000 -0.9758 -0.9705",
    "  6 -0.8766 -0.9417 -0.9624 -0.9714 -0.9758  1.0000  0.9721",
    "  7 -0.9017 -0.9523 -0.9649 -0.9697 -0.9705  0.9721  1.0000",
    " ──────────────────────────────────────────────────────────",
    "",
    " Order of parameters is p(1),...,p( 5),Theta, and N-hat.",
    "<page>",
    " Example data                                                                    ",
    "",
    " Goodness-of-fit test for M(tb)",
    "",
    "  p(i)= Probability of first capture on occasion i",
    "  c(i)= Probability of recapture on occasion i",
    " Eu(i)= Estimated expected value of u(i)",
    " Em(i)= Estimated expected value of m(i)",
    " EM(i)= Estimated expected value of M(i)",
    "",
    "",
    "  i     p(i)     c(i)      Eu(i)      Em(i)      EM(i)",
    " ─────────────────────────────────────────────────────",
    "  1  0.21898  0.00000      30.00       0.00       0.00",
    "  2  0.24560  0.28794      26.28       8.64      30.00",
    "  3  0.23879  0.28085      19.28      15.81      56.28",
    "  4  0.23287  0.27466      14.31      20.75      75.55",
    "  5  0.20715  0.24758       9.76      22.25      89.86",
    "",
    "",
    " Cell       Observed     Expected      Chi-square",
    "    i       Values       Values        Value",
    " ──────────────────────────────────────────────────",
    "    2         10.0          8.6         0.215",
    "    3         15.0         15.8         0.041",
    "    4         20.0         20.8         0.027",
    "    5         22.0         22.2         0.003",
    "    1         30.0         30.0         0.000",
    "    2         25.0         26.3         0.062",
    "    3         20.0         19.3         0.027",
    "    4         15.0         14.3         0.033",
    "    5         10.0          9.8         0.006",
    " ──────────────────────────────────────────────────",
    "          Total Chi-square value =      0.4144     Degrees of freedom =   2",
    "",
    "          Signifigance level of above Chi-square = 0.8128",
    "",
    "",
    " The program has limited capability for pooling.  The user should",
    " judge the necessity for pooling and, if necessary, do pooling by hand.",
    "",
    "",
    "",
    " Population estimate is        137 with standard error    46.1105",
    "",
    " Approximate 95 percent confidence interval        105 to        346",
    "",
    " Profile likelihood interval         107 to         -1",
};

TEST(MtbReport, CompleteListingForTheExampleData) {
    const auto lines = listing(mtbStats(EXAMPLE_U, EXAMPLE_M), "Example data");
    ASSERT_EQ(lines.size(), EXAMPLE_LISTING.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], EXAMPLE_LISTING[i]) << "line " << i;
}

// Sparse end cells: the last first-capture cell (Eu(5) = 1.36) is pooled
// into the one before it, leaving one degree of freedom. Data: the small
// data set of the search tests, u = (18, 19, 6, 12, 0), m = (0, 6, 10, 26,
// 18), N-hat = 56. Expected values: the Python fit at N = 56 (Eu = 18.000,
// 18.781, 7.479, 8.856, 1.360; Em = 6.188, 8.802, 28.871, 16.997), the
// pooled cell 12 against 8.8556 + 1.3599 = 10.2155, X2 = 1.120234 and
// P(chi2(1) > X2) = erfc(sqrt(X2 / 2)) = 0.289868; the unpooled test
// X2 = 3.2848635 with exp(-X2 / 2) = 0.1935089.
TEST(MtbReport, SparseEndCellsArePooled) {
    const auto lines = listing(mtbStats({18, 19, 6, 12, 0}, {0, 6, 10, 26, 18}), "");
    const auto totals = tail(lines, "          Total Chi-square value =      3.2849     Degrees of freedom =   2");
    ASSERT_GE(totals.size(), 28u);
    EXPECT_EQ(totals[2], "          Signifigance level of above Chi-square = 0.1935");
    const std::vector<std::string> pooled = {
        "",
        "-Goodness of fit testing with some pooling",
        "",
        "",
        " Cell       Observed     Expected      Chi-square",
        "    i       Values       Values        Value",
        " ──────────────────────────────────────────────────",
        "    2          6.0          6.2         0.006",
        "    3         10.0          8.8         0.163",
        "    4         26.0         28.9         0.285",
        "    5         18.0         17.0         0.059",
        "    1         18.0         18.0         0.000",
        "    2         19.0         18.8         0.003",
        "    3          6.0          7.5         0.292",
        "    4         12.0         10.2         0.312",
        " ──────────────────────────────────────────────────",
        "          Total Chi-square value =      1.1202     Degrees of freedom =   1",
        "",
        "          Signifigance level of above Chi-square = 0.2899",
    };
    EXPECT_EQ(std::vector<std::string>(totals.begin() + 7, totals.begin() + 7 + static_cast<long>(pooled.size())),
              pooled);
}

// TEST_ on work areas set up by hand, where every expected value is a hand
// calculation: N = 200, p(i) = 0.5, c(i) = 0.4 give Eu = 100, 50, 25, 12.5,
// EM = 0, 100, 150, 175 and Em = 40, 60, 70.
MtbWork gofWork(int t, double N, std::vector<double> p, std::vector<double> c, std::vector<int> u, std::vector<int> m) {
    MtbWork w;
    w.IT = t;
    w.NPAR = t + 1;
    w.XN = N;
    for (int i = 1; i <= t; ++i) {
        w.PAR(i) = p[i - 1];
        w.C(i) = c[i - 1];
        w.SU(i) = u[i - 1];
        w.SM(i) = m[i - 1];
    }
    return w;
}

std::vector<std::string> gof(const MtbWork& w) {
    MemoryResultWriter out;
    TEST_(out, makeTitle("hand"), goodnessOfFit(w));
    return readableLines(out);
}

// The values of the report at a work area, with the data it holds.
MtbDetails reportOf(const MtbWork& w) {
    MtbDetails d;
    for (int i = 1; i <= w.IT; ++i) {
        d.u.push_back(w.SU(i));
        d.m.push_back(w.SM(i));
    }
    for (int i = 1; i <= w.IT + 1; ++i) d.M.push_back(w.BM(i));
    mtbEstimates(w, d);
    return d;
}

TEST(MtbTest, FourOccasionsGiveOneTestAndNoPooling) {
    // Contributions: (72 - 70)^2 / 70 = 0.057143, (24 - 25)^2 / 25 = 0.04,
    // (14 - 12.5)^2 / 12.5 = 0.18; X2 = 0.277143; 1 degree of freedom:
    // erfc(sqrt(X2 / 2)) = 0.598580.
    const auto lines =
        gof(gofWork(4, 200.0, {0.5, 0.5, 0.5, 0.5}, {0.0, 0.4, 0.4, 0.4}, {100, 50, 24, 14}, {0, 40, 60, 72}));
    const auto table = tail(lines, "  i     p(i)     c(i)      Eu(i)      Em(i)      EM(i)");
    const std::vector<std::string> expected = {
        "  i     p(i)     c(i)      Eu(i)      Em(i)      EM(i)",
        " ─────────────────────────────────────────────────────",
        "  1  0.50000  0.00000     100.00       0.00       0.00",
        "  2  0.50000  0.40000      50.00      40.00     100.00",
        "  3  0.50000  0.40000      25.00      60.00     150.00",
        "  4  0.50000  0.40000      12.50      70.00     175.00",
        "",
        "",
        " Cell       Observed     Expected      Chi-square",
        "    i       Values       Values        Value",
        " ──────────────────────────────────────────────────",
        "    2         40.0         40.0         0.000",
        "    3         60.0         60.0         0.000",
        "    4         72.0         70.0         0.057",
        "    1        100.0        100.0         0.000",
        "    2         50.0         50.0         0.000",
        "    3         24.0         25.0         0.040",
        "    4         14.0         12.5         0.180",
        " ──────────────────────────────────────────────────",
        "          Total Chi-square value =      0.2771     Degrees of freedom =   1",
        "",
        "          Signifigance level of above Chi-square = 0.5986",
        "",
        "",
        " The program has limited capability for pooling.  The user should",
        " judge the necessity for pooling and, if necessary, do pooling by hand.",
    };
    EXPECT_EQ(table, expected);
    const MtbGoodnessOfFit g = goodnessOfFit(
        gofWork(4, 200.0, {0.5, 0.5, 0.5, 0.5}, {0.0, 0.4, 0.4, 0.4}, {100, 50, 24, 14}, {0, 40, 60, 72}));
    EXPECT_NEAR(g.test.chiSquare, 0.277143, 1e-6);
    EXPECT_EQ(g.test.df, 1);
    EXPECT_NEAR(g.test.level, 0.598580, 1e-5);
    EXPECT_EQ(g.pooling, MtbGoodnessOfFit::Pooling::oneDegree);
    EXPECT_FALSE(g.pooled);
    EXPECT_EQ(lines[0], "<page>");
    EXPECT_EQ(lines[1], " hand" + std::string(76, ' '));
    EXPECT_EQ(lines[3], " Goodness-of-fit test for M(tb)");
}

// A perfect fit: N = 160, p(i) = 0.5 and c(i) = 0.4 expect u = 80, 40, 20,
// 10 and m = 32, 48, 56 exactly (in binary as well), so the statistic is 0;
// with 1 degree of freedom its significance level is 1, where 1 - CDTR
// would give 1 + 1.0E25.
TEST(MtbTest, APerfectFitHasSignificanceLevelOne) {
    const MtbWork w = gofWork(4, 160.0, {0.5, 0.5, 0.5, 0.5}, {0.0, 0.4, 0.4, 0.4}, {80, 40, 20, 10}, {0, 32, 48, 56});
    const MtbGoodnessOfFit g = goodnessOfFit(w);
    EXPECT_EQ(g.test.chiSquare, 0.0);
    EXPECT_EQ(g.test.level, 1.0f);
    const auto lines = gof(w);
    EXPECT_EQ(tail(lines, "          Signifigance level of above Chi-square = 1.0000").size(), 5u);
}

TEST(MtbTest, ThreeOccasionsLeaveNoDegreesOfFreedom) {
    // c(2) = 0: Em(2) = 0 is below 1.0E-05, so the cell divides by 1.0E-06:
    // 4^2 / 1e-6 = 1.6E7 does not fit F11.3 and prints as asterisks.
    const auto lines = gof(gofWork(3, 200.0, {0.5, 0.5, 0.5}, {0.0, 0.0, 0.4}, {100, 50, 25}, {0, 4, 60}));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 8], "    2          4.0          0.0   ***********");  // the first cell
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), " No degrees of freedom for the test, no test possible");
    for (const std::string& line : lines) EXPECT_EQ(line.find("Total Chi-square"), std::string::npos);
}

TEST(MtbTest, PoolingThatLeavesNoDegreesOfFreedomIsLeftToTheUser) {
    // N = 100, p = (0.5, 0.5, 0.5, 0.5, 0.1), c = (0, 0.02, 0.4, 0.4, 0.4):
    // Eu = 50, 25, 12.5, 6.25, 0.625; EM = 0, 50, 75, 87.5, 93.75; Em(2) = 1.
    // Cells E = 1, 30, 35, 37.5 | 50, 25, 12.5, 6.25, 0.625: L = 2 (1 + 30 >
    // 2), U = 8 (0.625 + 6.25 > 2), DF = 2 - 1 - 1 = 0.
    const auto lines = gof(gofWork(5, 100.0, {0.5, 0.5, 0.5, 0.5, 0.1}, {0.0, 0.02, 0.4, 0.4, 0.4}, {50, 25, 12, 6, 1},
                                   {0, 1, 30, 35, 38}));
    const std::vector<std::string> expected = {
        " judge the necessity for pooling and, if necessary, do pooling by hand.",
        "",
        " There is a need for some pooling to acheive a reliable Chi-square test.",
        " However, the pooling algorithm built into this program would result in no degrees of freedomleft.",
        " Therefore pooling is left to the user.",
    };
    EXPECT_EQ(tail(lines, expected[0]), expected);
}

// PRNT on a work area set up by hand, t = 2: p(1) = 0.00004 (below 0.0001,
// so its CV prints as 0), p(2) = 0.5, theta = 2, N = M(t+1) = 50 exactly (so
// both bounds of N are 50). Variances 1e-4, 0.0025, 0.25, 4 (SE 0.01, 0.05,
// 0.5, 2); covariances 1e-4 (p1, p2), 0.0125 (p2, theta), -0.5 (theta, N),
// so the correlations are 0.2, 0.5, -0.5. Bounds by hand (1.96 as the 32-bit
// value): p(2) 1 / (1 + e^0.392) = 0.403236 and e^0.392 / (1 + e^0.392) =
// 0.596764; p(1) e^490 makes them 0 and 1; theta 2 / C and 2 C with C =
// exp(1.96 sqrt(ln 1.0625)): 1.234363 and 3.240539.
TEST(MtbPrnt, RowsAndSpecialCases) {
    MtbWork w;
    w.IT = 2;
    w.NPAR = 3;
    w.SU(1) = 30;
    w.SU(2) = 20;
    w.SM(2) = 10;
    w.BM(2) = 30;
    w.BM(3) = 50;
    w.XN = 50;
    w.PAR(1) = 0.00004;
    w.PAR(2) = 0.5;
    w.PAR(3) = 2.0;
    const double var[] = {1e-4, 0.0025, 0.25, 4.0};
    for (int k = 1; k <= 4; ++k) w.COVMAT(k, k) = var[k - 1];
    w.COVMAT(1, 2) = w.COVMAT(2, 1) = 1e-4;
    w.COVMAT(2, 3) = w.COVMAT(3, 2) = 0.0125;
    w.COVMAT(3, 4) = w.COVMAT(4, 3) = -0.5;
    MemoryResultWriter out;
    const MtbDetails d = reportOf(w);
    PRNT(out, d);
    const std::vector<std::string> expected = {
        "",
        "",
        " Number of capture occasions =  2",
        "",
        "    i=    1    2",
        " u(i)=   30   20",
        " m(i)=    0   10",
        " M(i)=    0   30   50",
        "",
        " Results of estimation are:",
        "",
        "         Parameter   Standard          Coefficient    95 Percent Confidence",
        "         Estimate      Error           Of Variation        Interval",
        "         ─────────   ────────          ────────────   ──────────────────────────",
        " p(01)     0.0000      0.010              0.000          0.0000    1.0000",
        " p(02)     0.5000      0.050              0.100          0.4032    0.5968",
        " Theta     2.0000      0.500              0.250          1.2344    3.2405",
        " N-hat         50      2.000              0.040              50        50",
        "         ─────────   ────────          ────────────   ──────────────────────────",
        "",
        " Sampling correlations of parameter estimates:",
        "",
        "          1       2       3       4",
        " ──────────────────────────────────",
        "  1  1.0000  0.2000  0.0000  0.0000",
        "  2  0.2000  1.0000  0.5000  0.0000",
        "  3  0.0000  0.5000  1.0000 -0.5000",
        "  4  0.0000  0.0000 -0.5000  1.0000",
        " ──────────────────────────────────",
        "",
        " Order of parameters is p(1),...,p( 2),Theta, and N-hat.",
    };
    EXPECT_EQ(readableLines(out), expected);
    // The values behind the table: N as the last parameter, the standard
    // errors and the correlations.
    EXPECT_EQ(d.parameters[3].estimate, 50.0);
    EXPECT_NEAR(d.parameters[1].se, 0.05, 1e-15);
    EXPECT_NEAR(d.parameters[3].se, 2.0, 1e-15);
    EXPECT_NEAR(d.correlations[3][2], -0.5, 1e-15);
    EXPECT_NEAR(d.parameters[2].lower, 1.234363, 1e-6);
}

// With t = 15 the data lines wrap after 14 values, the correlation table
// starts on a new page, and its 17 columns wrap after 9.
TEST(MtbPrnt, LongTablesWrapAndCorrelationsStartANewPage) {
    MtbWork w;
    const int t = 15;
    w.IT = t;
    w.NPAR = t + 1;
    w.XN = 200;
    for (int i = 1; i <= t; ++i) {
        w.SU(i) = 10;
        w.SM(i) = i - 1;
        w.BM(i + 1) = 10.0 * i;
        w.PAR(i) = 0.5;
        w.COVMAT(i, i) = 0.01;
    }
    w.PAR(t + 1) = 1.0;
    w.COVMAT(t + 1, t + 1) = 0.04;
    w.COVMAT(t + 2, t + 2) = 25.0;
    MemoryResultWriter out;
    PRNT(out, reportOf(w));
    const auto lines = readableLines(out);
    auto at = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
    const auto i = at("    i=    1    2    3    4    5    6    7    8    9   10   11   12   13   14");
    ASSERT_LT(static_cast<size_t>(i + 7), lines.size());
    EXPECT_EQ(lines[static_cast<size_t>(i + 1)], "         15");
    EXPECT_EQ(lines[static_cast<size_t>(i + 6)],
              " M(i)=    0   10   20   30   40   50   60   70   80   90  100  110  120  130");
    EXPECT_EQ(lines[static_cast<size_t>(i + 7)], "        140  150");
    const auto page = at("<page>");
    ASSERT_LT(static_cast<size_t>(page + 5), lines.size());
    EXPECT_EQ(lines[static_cast<size_t>(page - 1)].substr(0, 12), "         ─");  // the table's closing rule
    EXPECT_EQ(lines[static_cast<size_t>(page + 2)], " Sampling correlations of parameter estimates:");
    EXPECT_EQ(lines[static_cast<size_t>(page + 4)],
              "          1       2       3       4       5       6       7       8       9");
    EXPECT_EQ(lines[static_cast<size_t>(page + 5)],
              "         10      11      12      13      14      15      16      17");
    std::string box = " ";
    for (int k = 0; k < 80; ++k) box += "─";  // min(8 * 17 + 2, 80)
    EXPECT_EQ(lines[static_cast<size_t>(page + 6)], box);
    EXPECT_EQ(lines[static_cast<size_t>(page + 7)],
              "  1  1.0000  0.0000  0.0000  0.0000  0.0000  0.0000  0.0000  0.0000  0.0000");
    EXPECT_EQ(lines[static_cast<size_t>(page + 8)],
              "     0.0000  0.0000  0.0000  0.0000  0.0000  0.0000  0.0000  0.0000");
    EXPECT_EQ(lines[static_cast<size_t>(page + 7 + 2 * 16 + 1)],
              "     0.0000  0.0000  0.0000  0.0000  0.0000  0.0000  0.0000  1.0000");
    EXPECT_EQ(lines[static_cast<size_t>(page + 7 + 2 * 17)], box);
    EXPECT_EQ(lines.back(), " Order of parameters is p(1),...,p(15),Theta, and N-hat.");
}

}  // namespace
}  // namespace ortolan
