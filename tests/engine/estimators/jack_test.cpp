#include "engine/estimators/jack.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/estimators/jack_coeff.h"
#include "engine/estimators/jack_cpower.h"
#include "engine/estimators/jack_interp.h"
#include "engine/estimators/jack_lines.h"
#include "tests/engine/estimators/closed_form_extremes.h"

namespace ortolan {
namespace {

// The statistics record as the reader of capture frequencies fills it:
// t, f(1..t), M(t+1) = sum f(i) and n. = sum i f(i).
Stats frequencyStats(int t, const std::vector<int32_t>& f) {
    Stats s;
    s.ITT = t;
    s.RTT = static_cast<float>(t);
    int32_t m = 0, n = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        s.FK(static_cast<int>(i) + 1) = f[i];
        m += f[i];
        n += static_cast<int32_t>(i + 1) * f[i];
    }
    s.RMT1 = static_cast<float>(m);
    s.NDOT = static_cast<float>(n);
    s.MDOT = s.NDOT - s.RMT1;
    return s;
}

struct JackRun {
    float nhat = -7.0f, se = -7.0f;
    int32_t lower = -7, upper = -7;
    std::vector<std::string> lines;
};

JackRun runJack(const Stats& s, bool print = true) {
    Control io;
    io.PRINT = print;
    MemoryResultWriter out;
    EstimatorContext ctx{s, io, out};
    JackRun r;
    const HeldResults held = carryOver({r.nhat, r.se, r.lower, r.upper}, JACK(ctx, makeTitle("Jackknife test data")));
    r.nhat = held.NHAT;
    r.se = held.SE;
    r.lower = held.LOWER;
    r.upper = held.UPPER;
    r.lines = out.lines();
    return r;
}

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines) {
        if (l == text) return true;
    }
    return false;
}

// ---------------------------------------------------------------- COEFF

// Expected coefficients from a second construction of the generalized
// jackknife, worked out in exact rational
// arithmetic by a short Python script: deleting j of the t occasions in
// every way leaves on average M(-j) = sum f(i) (1 - C(t-i, j-i) / C(t, j))
// animals seen, and N(k) = sum_j w_j M(-j) with the Lagrange weights
// w_j = prod_{l != j} (t - j) / (l - j) that extrapolate a bias series in
// 1/(t - j) to zero. The coefficient of f(i) in that sum is a(k, i).
TEST(Coeff, MatchesTheLeaveOutConstruction) {
    struct Case {
        int t;
        float a[5][5];  // a[k-1][i-1], i = 1..5
    };
    const Case cases[] = {
        {5,
         {{1.8f, 1, 1, 1, 1},
          {2.4f, 0.55f, 1, 1, 1},
          {2.8f, 0.05f, 1.1333333f, 1, 1},
          {3.0f, -0.25f, 1.25f, 0.9916667f, 1},
          {3.0f, -0.25f, 1.25f, 0.9916667f, 1}}},
        {10,
         {{1.9f, 1, 1, 1, 1},
          {2.7f, 0.2888889f, 1, 1, 1},
          {3.4f, -0.8777778f, 1.4763889f, 1, 1},
          {4.0f, -2.2777778f, 2.5347222f, 0.7428571f, 1},
          {4.5f, -3.7222222f, 4.0416667f, 0.0771825f, 1.1033399f}}},
        // The limits as t grows (the script at t = 10^7 gives these to 4
        // decimals); t = 31 selects them.
        {31, {{2, 1, 1, 1, 1}, {3, 0, 1, 1, 1}, {4, -2, 2, 1, 1}, {5, -5, 5, 0, 1}, {6, -9, 11, -4, 2}}},
    };
    for (const Case& c : cases) {
        JackCoefficients a;
        COEFF(c.t, a);
        for (int k = 1; k <= 5; ++k) {
            for (int i = 1; i <= 5; ++i) {
                EXPECT_NEAR(a(k, i), c.a[k - 1][i - 1], 2e-6f) << "t = " << c.t << ", a(" << k << ", " << i << ")";
            }
            // Frequencies beyond the fifth enter every order with weight 1.
            for (int i = 6; i <= MAX_FREQUENCIES; ++i) EXPECT_EQ(a(k, i), 1.0f) << "t = " << c.t;
        }
    }
}

TEST(Coeff, OrdersAboveTKeepCoefficientsOfOne) {
    // t = 2: orders 1 and 2 both are (1.5, 1), orders 3 to 5 are all ones
    // (so their estimates are M(t+1)); t = 1: a(1,1) = 1 + 0/1; t = 0: ones.
    for (int t : {0, 1, 2}) {
        JackCoefficients a;
        COEFF(t, a);
        for (int k = 1; k <= 5; ++k) {
            for (int i = 1; i <= MAX_FREQUENCIES; ++i) {
                const bool changed = t == 2 && k <= 2 && i == 1;
                EXPECT_EQ(a(k, i), changed ? 1.5f : 1.0f) << "t = " << t << ", a(" << k << ", " << i << ")";
            }
        }
    }
}

TEST(Coeff, FirstOrderIsMPlusTMinusOneOverTTimesF1) {
    // N(1) = M(t+1) + ((t - 1)/t) f(1): a(1,1) = 1 + (t - 1)/t and a(1,i) = 1
    // for i > 1, for every t the statistics can hold.
    for (int t = 1; t <= 30; ++t) {
        JackCoefficients a;
        COEFF(t, a);
        EXPECT_NEAR(a(1, 1), 1.0 + (t - 1.0) / t, 1e-6) << "t = " << t;
        for (int i = 2; i <= MAX_FREQUENCIES; ++i) EXPECT_EQ(a(1, i), 1.0f) << "t = " << t;
    }
}

// ---------------------------------------------------------------- CPOWER

TEST(Cpower, MatchesTheClosedFormOfTheNoncentralChiSquare) {
    // With one degree of freedom X = (Z + sqrt(lambda))^2, so the power is
    // 1 - [Phi(sqrt(3.8416) - sqrt(lambda)) - Phi(-sqrt(3.8416) - sqrt(lambda))],
    // evaluated with math.erf in Python. The series stops once the Poisson
    // weights reach 0.99999 and CDTR is good to about 1E-6, hence 2E-5.
    const struct {
        double lambda;
        float power;
    } cases[] = {{0.0, 0.0499958f},   {0.5, 0.1089477f},  {2.0, 0.2929765f}, {5.0, 0.6087657f},
                 {13.67, 0.9588326f}, {50.0, 0.9999998f}, {200.0, 1.0f},     {699.0, 1.0f}};
    for (const auto& c : cases) {
        float power = 0.0f;
        CPOWER(0.05f, c.lambda, power);
        EXPECT_NEAR(power, c.power, 2e-5f) << "lambda = " << c.lambda;
    }
}

TEST(Cpower, ArgumentsOutOfRange) {
    const struct {
        float alpha;
        double lambda;
        float power;
    } cases[] = {
        {1.5f, 1.0, -1.0f}, {-0.1f, 1.0, -1.0f}, {0.05f, -0.5, -1.0f}, {0.05f, 700.0, 1.0f}, {0.05f, 1.0e6, 1.0f}};
    for (const auto& c : cases) {
        float power = 0.0f;
        CPOWER(c.alpha, c.lambda, power);
        EXPECT_EQ(power, c.power) << "alpha = " << c.alpha << ", lambda = " << c.lambda;
    }
}

// ---------------------------------------------------------------- INTERP

TEST(Interp, Branches) {
    // Each case worked by hand from the coefficients of t = 5 (a(1,.) =
    // (1.8, 1, 1, 1, 1), a(2,.) = (2.4, 0.55, 1, 1, 1), a(4,.) = a(5,.) =
    // (3, -0.25, 1.25, 0.991667, 1)).
    struct Case {
        const char* what;
        std::vector<int32_t> f;
        std::vector<float> X;
        float nhat;
        const char* remark;  // line printed before the average, or ""
        const char* average;
    };
    const Case cases[] = {
        // m = 2: x = (10 - 3.84)/(10 - 2) = 0.77, c = (2.262, 0.6535, 1, 1, 1),
        // 22.62 + 3.2675 + 6 = 31.8875; p = 42/(5 * 32) = 0.2625.
        {"interpolated between orders 1 and 2", {10, 5, 3, 2, 1}, {10, 2, 0, 0, 0}, 31.8875f, "", "0.2625"},
        // m = 5 (every test significant): x = (5 - 3.84)/5 = 0.232 between
        // orders 4 and 5, which agree for t = 5: 30 - 1.25 + 3.75 + 1.983333
        // + 1 = 35.483333; p = 42/(5 * 35) = 0.24.
        {"every test significant", {10, 5, 3, 2, 1}, {10, 8, 6, 5, 0}, 35.483333f, "", "0.2400"},
        // m = 2, x = (5 - 3.84)/5 = 0.232: c = (1.9392, 0.8956), 19.8512 < M = 21,
        // so N(1) = 1.8 + 20 = 21.8 (passed in as NK(1)); p = 41/(5 * 22).
        {"interpolated below M(t+1)",
         {1, 20, 0, 0, 0},
         {5, 0, 0, 0, 0},
         21.8f,
         " The data are ill-conditioned.  As a best guess, use ",
         "0.3727"},
        // m = 1: N0 = 30 + 1.8 * 2 = 33.6, Z = 67.2/31.6 = 2.127 <= 3.84,
        // f(1)/M = 0.067 and M = 30: N0; p = 113/(5 * 34) = 0.66471.
        {"most of the population seen",
         {2, 3, 5, 10, 10},
         {1, 0, 0, 0, 0},
         33.6f,
         " The data suggest most of the population have been seen.",
         "0.6647"},
        // The same at the boundary f(1)/M = 0.1, M = 20: N0 = 23.6, Z = 2.185;
        // p = 38/(5 * 24) = 0.31667.
        {"boundary f(1)/M = 0.1, M = 20",
         {2, 18, 0, 0, 0},
         {1, 0, 0, 0, 0},
         23.6f,
         " The data suggest most of the population have been seen.",
         "0.3167"},
        // m = 1, Z = 7.8 * 1/6.8 = 1.147, f(1)/M = 0.167: N(1) = 6.8;
        // p = 11/(5 * 7) = 0.31429.
        {"undecided first order",
         {1, 5, 0, 0, 0},
         {1, 0, 0, 0, 0},
         6.8f,
         " The data are ill-conditioned.  As a best guess, use ",
         "0.3143"},
        // m = 1, N0 = 30 + 1.8 * 20 = 66, Z = 66 * 20/46 = 28.696 > 3.84:
        // x = (28.696 - 3.84)/(28.696 - 2) = 0.931072, c(1) = 1.744857,
        // 34.897 + 10 = 44.897; p = 40/(5 * 45) = 0.17778.
        {"first order against M + a(1,1) f(1)", {20, 10, 0, 0, 0}, {2, 0, 0, 0, 0}, 44.89715f, "", "0.1778"},
    };
    for (const Case& c : cases) {
        const Stats s = frequencyStats(5, c.f);
        JackCoefficients a;
        COEFF(5, a);
        JackOrderValues X, NK;
        for (int k = 1; k <= 5; ++k) X(k) = c.X[k - 1];
        NK(1) = 0.0f;
        for (int i = 1; i <= 5; ++i) NK(1) += a(1, i) * static_cast<float>(c.f[i - 1]);
        const JackInterpolation r = INTERP(s, a, X, NK);
        MemoryResultWriter out;
        writeInterpolation(out, r);
        EXPECT_NEAR(r.nhat, c.nhat, 2e-4f) << c.what;
        std::vector<std::string> expected;
        if (*c.remark != '\0') expected.push_back(c.remark);
        expected.push_back(std::string(" Average p-hat = ") + c.average);
        EXPECT_EQ(out.lines(), expected) << c.what;
    }
}

// ---------------------------------------------------------------- JACK

// The whole jackknife in double precision by a short Python script written
// for these tests: coefficients from the leave-out construction above, the
// tests and weights as the method defines them, and the power from the
// closed form used in the CPOWER test.

TEST(Jack, TwoOccasions) {
    // t = 2, f = (30, 10): both orders are 1.5 * 30 + 10 = 55 with
    // SE sqrt(67.5 + 10 - 55) = 4.743416; their difference has variance 0,
    // so no test is made (X(1) shows 0) and order 2 takes the whole weight.
    // INTERP: m = 1, N0 = 40 + 45 = 85, Z = 85 * 30/55 = 46.3636,
    // x = (Z - 3.84)/Z = 0.917176, estimate 53.7576 -> 54; Vw = 22.5; the
    // log-normal limits 47.337 and 66.714; p = 50/(2 * 54) = 0.46296.
    const JackRun r = runJack(frequencyStats(2, {30, 10}));
    EXPECT_EQ(r.nhat, 54.0f);
    EXPECT_NEAR(r.se, 4.743416f, 1e-5f);
    EXPECT_EQ(r.lower, 47);
    EXPECT_EQ(r.upper, 66);
    EXPECT_TRUE(contains(r.lines, "   1      55.0      4.74      45.7      64.3          0.000"));
    EXPECT_TRUE(contains(r.lines, "   2      55.0      4.74      45.7      64.3          0.000"));
    EXPECT_TRUE(contains(r.lines, " Average p-hat = 0.4630"));
    // Only two orders are shown.
    EXPECT_TRUE(contains(r.lines, "      2  1.000     1.000    "));
}

TEST(Jack, GreatManyOccasions) {
    // t = 31, f = (43, 16, 8, 6): limiting coefficients. Script: N = (116,
    // 143, 162, 175, 178), X = (14.669651, 3.235252, 0.634544, 0.012999), the
    // first two powers from CPOWER (0.958828, 0.321268), the last two 0.05
    // (X < 1); interpolation between orders 1 and 2 (x = 0.947111) gives
    // 141.572 -> 142; SEw = 22.520758; limits 109.985 and 201.729.
    const JackRun r = runJack(frequencyStats(31, {43, 16, 8, 6}));
    EXPECT_EQ(r.nhat, 142.0f);
    EXPECT_NEAR(r.se, 22.520758f, 2e-3f);
    EXPECT_EQ(r.lower, 109);
    EXPECT_EQ(r.upper, 201);
    EXPECT_TRUE(contains(r.lines, " There were a great many trapping occasions."));
    EXPECT_TRUE(contains(r.lines, "   1     116.0      9.27      97.8     134.2         14.670"));
    EXPECT_TRUE(contains(r.lines, "   2     143.0     16.06     111.5     174.5          3.235"));
    EXPECT_TRUE(contains(r.lines, "   3     162.0     25.06     112.9     211.1          0.635"));
    EXPECT_TRUE(contains(r.lines, "   4     175.0     38.73      99.1     250.9          0.013"));
    EXPECT_TRUE(contains(r.lines, "   5     178.0     61.07      58.3     297.7          0.000"));
    // 31 frequencies: five in 4 columns, 26 in 3.
    std::string index = "    i=   1   2   3   4   5";
    std::string freq = " f(i)=  43  16   8   6   0";
    for (int i = 6; i <= 31; ++i) {
        index += (i < 10 ? "  " : " ") + std::to_string(i);
        freq += "  0";
    }
    EXPECT_TRUE(contains(r.lines, index));
    EXPECT_TRUE(contains(r.lines, freq));
    EXPECT_TRUE(contains(r.lines, " Average p-hat = 0.0279"));  // 123/(31 * 142)
}

TEST(Jack, NoAnimalsAndOneAnimal) {
    struct Case {
        std::vector<int32_t> f;
        float nhat, se;
        std::vector<std::string> tail;  // the lines after the frequency table
    };
    const Case cases[] = {
        {{0, 0, 0}, 0.0f, 0.0f, {"", " No animals captured."}},
        {{0, 1, 0},
         1.0f,
         1.0f,
         {"", " Because only one animal was captured, the estimate will be", " taken as 1.0, with variance 1.0"}},
    };
    for (const Case& c : cases) {
        const JackRun r = runJack(frequencyStats(3, c.f));
        EXPECT_EQ(r.nhat, c.nhat);
        EXPECT_EQ(r.se, c.se);
        // The bounds are not touched.
        EXPECT_EQ(r.lower, -7);
        EXPECT_EQ(r.upper, -7);
        ASSERT_GE(r.lines.size(), c.tail.size());
        const std::vector<std::string> tail(r.lines.end() - static_cast<long>(c.tail.size()), r.lines.end());
        EXPECT_EQ(tail, c.tail) << "M(t+1) = " << c.nhat;
        EXPECT_EQ(r.lines[r.lines.size() - c.tail.size() - 1], " f(i)=   0   " + std::to_string(c.f[1]) + "   0");
    }
}

TEST(Jack, PrintsNothingWhenPrintIsOff) {
    const Stats s = frequencyStats(5, {40, 18, 9, 5, 1});
    const JackRun quiet = runJack(s, false);
    const JackRun loud = runJack(s, true);
    EXPECT_TRUE(quiet.lines.empty());
    EXPECT_EQ(quiet.nhat, loud.nhat);
    EXPECT_EQ(quiet.se, loud.se);
    EXPECT_EQ(quiet.lower, loud.lower);
    EXPECT_EQ(quiet.upper, loud.upper);
}

TEST(Jack, WholePage) {
    // t = 5, f = (40, 18, 9, 5, 1): M = 73, n. = 128. Every line laid out by
    // hand from the listing's layout; the numbers from the Python script:
    // N = (105.0, 120.9, 129.1, 132.708333, 132.708333), SE = (7.589466,
    // 11.399342, 14.216364, 15.760589, same), X = (17.099810, 6.541033,
    // 4.058067, 0 (orders 4 and 5 agree for t = 5, so no test), 0);
    // interpolation between orders 3 and 4 at x = 0.0537366 gives 129.2939
    // -> 129, SEw = 14.821192, limits 106.628 and 166.255; p = 128/645.
    // The chart: largest count 40 gives 4 counts per "*", bars of 10, 5, 2,
    // 1 and 0 symbols.
    const JackRun r = runJack(frequencyStats(5, {40, 18, 9, 5, 1}));
    const std::string title = " Jackknife test data" + std::string(61, ' ');
    const std::vector<std::string> expected = {
        "<page>",
        "",
        " Population estimation with variable probability of capture by animal.  ",
        " See model M(h) of the Monograph for details.",
        title,
        "",
        "",
        " Number of trapping occasions was            5",
        " Number of animals captured, M(t+1), was    73",
        " Total number of captures, n., was         128",
        "",
        " Frequencies of capture, f(i)",
        "    i=   1   2   3   4   5",
        " f(i)=  40  18   9   5   1",
        "",
        "           Computed jackknife coefficients",
        "",
        "           N(1)      N(2)      N(3)      N(4)      N(5)",
        "      1  1.800     2.400     2.800     3.000     3.000    ",
        "      2  1.000     0.550     0.050    -0.250    -0.250    ",
        "      3  1.000     1.000     1.133     1.250     1.250    ",
        "      4  1.000     1.000     1.000     0.992     0.992    ",
        "      5  1.000     1.000     1.000     1.000     1.000    ",
        "",
        "",
        "           The results of the jackknife computations",
        "",
        "   i       N(i)    SE(i)     .95 Conf. Limits      Test of N(i+1) vs. N(i)",
        "   0      73                                         Chi-square (1 d.f.)",
        "   1     105.0      7.59      90.1     119.9         17.100",
        "   2     120.9     11.40      98.6     143.2          6.541",
        "   3     129.1     14.22     101.2     157.0          4.058",
        "   4     132.7     15.76     101.8     163.6          0.000",
        "   5     132.7     15.76     101.8     163.6          0.000",
        " Average p-hat = 0.1984",
        "",
        "",
        " Interpolated population estimate is        129 with standard error    14.8212",
        "",
        " Approximate 95 percent confidence interval       106 to        166",
        "",
        "",
        "",
        " Histogram of f(i)",
        "",
        "",
        " Frequency     40   18    9    5    1",
        " ----------------------------------------",
        " Each * equals    4 points",
        "",
        "       40       *                    ",
        "       36       *                    ",
        "       32       *                    ",
        "       28       *                    ",
        "       24       *                    ",
        "       20       *    *               ",
        "       16       *    *               ",
        "       12       *    *               ",
        "        8       *    *    *          ",
        "        4       *    *    *    *     ",
        " ----------------------------------------",
    };
    EXPECT_EQ(r.lines, expected);
    EXPECT_EQ(r.nhat, 129.0f);
    EXPECT_EQ(r.lower, 106);
    EXPECT_EQ(r.upper, 166);
}

TEST(Jack, ExtremeData) {
    using namespace testing;
    // Caught on every occasion: every N(k) is sum f(i) = 500 with SE 0, no
    // test can be made, and INTERP keeps N0 = M + a(1,1) * 0 = 500 (Z = 0,
    // f(1)/M = 0, M >= 20). One occasion: N(1) = 10 + 0 * 10, SE 0; m = 1,
    // N0 = 20, Z = 20 > 3.84, x = 0.808 and c(1) = x + (1 - x) = 1: 10.
    struct Case {
        const char* what;
        Stats stats;
        float nhat, se;
        int32_t lower, upper;
    };
    std::vector<int32_t> always31(31, 0);
    always31[30] = 500;
    const Case cases[] = {
        {"caught on all 18 occasions", allCaughtAlways(), 500.0f, 0.0f, 500, 500},
        {"caught on all of a great many occasions", frequencyStats(31, always31), 500.0f, 0.0f, 500, 500},
        {"one occasion", oneOccasion(), 10.0f, 0.0f, 10, 10},
        // No estimate and no interval: N-hat and SE are 0, the caller's bounds stay.
        {"nothing caught", nothingCaught(), 0.0f, 0.0f, -7, -7},
        {"no occasions", noOccasions(), 0.0f, 0.0f, -7, -7},
    };
    for (const Case& c : cases) {
        const JackRun r = runJack(c.stats);
        EXPECT_EQ(r.nhat, c.nhat) << c.what;
        EXPECT_EQ(r.se, c.se) << c.what;
        EXPECT_EQ(r.lower, c.lower) << c.what;
        EXPECT_EQ(r.upper, c.upper) << c.what;
    }
    // Only singletons: the differences between orders have a variance that
    // is 0 up to rounding, so whether a test is made depends on the last
    // bit; any outcome lies between M(t+1) and the fifth-order estimate.
    for (const Stats& s : {allOnFirstOccasion(), onceEachSpread()}) {
        const JackRun r = runJack(s);
        EXPECT_GE(r.nhat, 500.0f);
        EXPECT_LE(r.nhat, 3000.0f);
        EXPECT_TRUE(std::isfinite(r.se));
    }
}

}  // namespace
}  // namespace ortolan
