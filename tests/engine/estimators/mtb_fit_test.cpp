// The conditional fit of model M(tb) at fixed N and its building blocks.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/estimators/mtb/cmle.h"
#include "engine/estimators/mtb/domain.h"
#include "engine/estimators/mtb/information.h"
#include "engine/estimators/mtb/model.h"
#include "engine/estimators/mtb/steps.h"
#include "tests/engine/estimators/mtb_test_support.h"

namespace ortolan {
namespace {

using testing::EXAMPLE_M;
using testing::EXAMPLE_U;
using testing::fitAt;
using testing::mtbWork;

Control quiet() {
    Control io;
    io.PRINT = false;
    return io;
}

struct FitCase {
    const char* name;
    std::vector<int> u, m;
    double N;
    std::vector<double> p;
    double theta;
    double xll;
};

// Expected values: an independent Python script (standard library only) that
// writes out the conditional log-likelihood of u(j) and m(j) and maximises it
// directly: for fixed theta each p(j) by golden section on the logit scale
// (tolerance 1e-12), theta by a grid over ln theta in [-5, 5] refined by
// golden section (tolerance 1e-11). The generated data sets were simulated
// under M(tb) with Python's random module: seed 11, N = 400, p = (0.20, 0.30,
// 0.25, 0.15, 0.30, 0.20, 0.25, 0.30), theta = 0.7 (trap shy); seed 23,
// N = 250, p = (0.15, 0.25, 0.20, 0.30, 0.20, 0.25), theta = 1.6 (trap
// happy); seed 5, N = 60, p = (0.3, 0.4, 0.3, 0.5, 0.4), theta = 1.
const std::vector<FitCase> FIT_CASES = {
    {"example N=100 (=Mt)",
     EXAMPLE_U,
     EXAMPLE_M,
     100.0,
     {0.3000000028, 0.4297628292, 0.4775286863, 0.5141037132, 0.5120017206},
     0.5361713297,
     -309.1091827574},
    {"example N=120",
     EXAMPLE_U,
     EXAMPLE_M,
     120.0,
     {0.2500000061, 0.3012949478, 0.3078402676, 0.3134444152, 0.2923251334},
     0.9063618685,
     -354.0599160189},
    {"example N=137",
     EXAMPLE_U,
     EXAMPLE_M,
     137.0,
     {0.2189781052, 0.2456016663, 0.2387907269, 0.232866937, 0.2071469273},
     1.127739935,
     -379.4704689402},
    {"trap shy t=8 N=349 (=Mt)",
     {79, 93, 69, 18, 38, 11, 23, 18},
     {0, 16, 22, 21, 50, 29, 33, 53},
     349.0,
     {0.2263610374, 0.3699391134, 0.3699660166, 0.2470452869, 0.4302053411, 0.2907564179, 0.3486335666, 0.4206057982},
     0.5095845633,
     -1319.4954331108},
    {"trap shy t=8 N=404",
     {79, 93, 69, 18, 38, 11, 23, 18},
     {0, 16, 22, 21, 50, 29, 33, 53},
     404.0,
     {0.1955445572, 0.2877224236, 0.259301212, 0.1350643809, 0.2758376935, 0.1493986744, 0.1952143399, 0.2456864158},
     0.7667211726,
     -1459.0781968166},
    {"trap happy t=6 N=258",
     {42, 54, 27, 44, 13, 14},
     {0, 20, 40, 59, 66, 75},
     258.0,
     {0.1627907004, 0.2494273887, 0.1747705237, 0.2943310694, 0.1612535529, 0.1869737131},
     1.892159472,
     -883.1813905374},
    {"small t=5 N=56 with u(5)=0",
     {18, 19, 6, 12, 0},
     {0, 6, 10, 26, 18},
     56.0,
     {0.3214285771, 0.4942268576, 0.3891375305, 0.7542849159, 0.4713932774},
     0.6600235923,
     -175.9960474545},
};

TEST(MtbFit, ConditionalFitAgreesWithDirectMaximisation) {
    const Control io = quiet();
    for (const FitCase& c : FIT_CASES) {
        SCOPED_TRACE(c.name);
        MtbWork w = mtbWork(c.u, c.m, c.N);
        MemoryResultWriter out;
        fitAt(w, io, out);
        ASSERT_TRUE(w.MLOK);
        const int t = w.IT;
        for (int j = 1; j <= t; ++j) EXPECT_NEAR(w.PAR(j), c.p[j - 1], 2e-5 * c.p[j - 1]) << "p(" << j << ")";
        EXPECT_NEAR(w.THETA(), c.theta, 2e-5 * c.theta);
        EXPECT_NEAR(w.XLL, c.xll, 1e-6);
        // C is left at the fitted parameters: c(j) = p(j)^(1/theta).
        EXPECT_EQ(w.C(1), 0.0);
        EXPECT_NEAR(w.C(t), std::pow(c.p[t - 1], 1.0 / c.theta), 1e-4);
        EXPECT_TRUE(out.lines().empty());
    }
}

// The score must be the gradient of the log-likelihood: checked against
// central differences of XLOG (step 1e-6) away from the maximum.
TEST(MtbFit, ScoreIsTheGradientOfTheLogLikelihood) {
    MtbWork w = mtbWork(EXAMPLE_U, EXAMPLE_M, 120.0);
    const double start[] = {0.3, 0.35, 0.4, 0.45, 0.5, 0.8};
    for (int i = 1; i <= 6; ++i) w.PAR(i) = start[i - 1];
    MODEL(w, true, true);
    CLIKEQ(w);
    for (int i = 1; i <= w.NPAR; ++i) {
        const double h = 1e-6;
        MtbWork v = w;
        v.PAR(i) = start[i - 1] + h;
        MODEL(v, true, false);
        XLOG(v);
        const double up = v.XLL;
        v.PAR(i) = start[i - 1] - h;
        MODEL(v, true, false);
        XLOG(v);
        const double numeric = (up - v.XLL) / (2 * h);
        EXPECT_NEAR(w.SCORE(i), numeric, 1e-5 * std::fabs(numeric) + 1e-6) << "parameter " << i;
    }
}

// Expected standard errors and correlations: a Python script in 60-digit
// decimal arithmetic. The log-likelihood is linear in the counts, so its
// expected Hessian in p and theta is its Hessian at the expected counts
// N Q(j) p(j), N Q(j+1), N (1 - Q(j)) c(j), N (1 - Q(j)) (1 - c(j)), taken by
// central differences (step 1e-12); the N-p(j) entries are mixed differences
// of the log-likelihood in N and p(j); the N-N entry is the large-sample
// E[Mt] / (N (N - E[Mt])) = (1 - P0) / (N P0); inverse by Gauss-Jordan.
TEST(MtbFit, FullInformationInverseMatchesSecondMethod) {
    const Control io = quiet();
    struct Case {
        const char* name;
        std::vector<int> u, m;
        double N;
        std::vector<double> se;  // p(1..t), theta, N
        double corr67;           // correlation of theta and N
    };
    const std::vector<Case> cases = {
        {"example N=137",
         EXAMPLE_U,
         EXAMPLE_M,
         137.0,
         {0.08173350, 0.12392343, 0.15175343, 0.17182845, 0.17578647, 0.54655235, 46.11046763},
         0.97212220},
        {"small t=5 N=56",
         {18, 19, 6, 12, 0},
         {0, 6, 10, 26, 18},
         56.0,
         {0.06323185, 0.08172963, 0.10575736, 0.08471869, 0.12847926, 0.20367305, 1.77164310},
         std::numeric_limits<double>::quiet_NaN()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MtbWork w = mtbWork(c.u, c.m, c.N);
        MemoryResultWriter out;
        fitAt(w, io, out);
        ASSERT_TRUE(w.MLOK);
        MODEL(w, true, true);
        FINFO(w, out);
        const int n = w.IT + 2;
        for (int k = 1; k <= n; ++k) {
            EXPECT_NEAR(std::sqrt(std::fabs(w.COVMAT(k, k))), c.se[k - 1], 2e-5 * c.se[k - 1]) << "parameter " << k;
        }
        if (!std::isnan(c.corr67)) {
            EXPECT_NEAR(w.COVMAT(6, 7) / std::sqrt(w.COVMAT(6, 6) * w.COVMAT(7, 7)), c.corr67, 1e-5);
        }
        EXPECT_TRUE(out.lines().empty());  // an accurate inversion writes nothing
    }
}

TEST(MtbDomain, AdmissibleRegion) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double zeroReplacement = static_cast<double>(0.001f);
    struct Case {
        std::vector<double> par;
        bool ok;
        std::vector<double> after;
    };
    // Hand-derived from the rule: probabilities strictly inside (0, 1), the
    // last parameter above 0; an exact zero probability becomes 0.001f.
    const std::vector<Case> cases = {
        {{0.2, 0.9, 1.5}, true, {0.2, 0.9, 1.5}},
        {{0.0, 0.5, 1.0}, true, {zeroReplacement, 0.5, 1.0}},
        {{-0.0, 0.5, 1.0}, true, {zeroReplacement, 0.5, 1.0}},
        {{1.0, 0.5, 1.0}, false, {1.0, 0.5, 1.0}},
        {{0.5, -0.1, 1.0}, false, {0.5, -0.1, 1.0}},
        {{1.2, 0.0, 1.0}, false, {1.2, zeroReplacement, 1.0}},  // every element is examined
        {{0.5, 0.5, 0.0}, false, {0.5, 0.5, 0.0}},              // theta = 0 is not replaced
        {{0.5, 0.5, -2.0}, false, {0.5, 0.5, -2.0}},
        {{nan, 0.5, 1.0}, false, {nan, 0.5, 1.0}},
        {{0.5, 0.5, nan}, false, {0.5, 0.5, nan}},
    };
    for (const Case& c : cases) {
        Array1<double, MTB_MAX_PARAMETERS> par;
        for (size_t i = 0; i < c.par.size(); ++i) par(static_cast<int>(i) + 1) = c.par[i];
        bool ok = !c.ok;
        DOMAIN(par, 3, ok);
        const std::string input = ::testing::PrintToString(c.par);
        EXPECT_EQ(ok, c.ok) << input;
        for (size_t i = 0; i < c.after.size(); ++i) {
            const double got = par(static_cast<int>(i) + 1);
            if (std::isnan(c.after[i])) {
                EXPECT_TRUE(std::isnan(got)) << input;
            } else {
                EXPECT_EQ(got, c.after[i]) << input << " element " << i + 1;
            }
        }
    }
    Array1<double, MTB_MAX_PARAMETERS> par;
    bool ok = true;
    DOMAIN(par, 0, ok);  // no parameters: nothing to fit
    EXPECT_FALSE(ok);
}

// Each element of the scoring step is summed in a 32-bit real: 1 + 1e-8 is
// 1 in single precision, so the step is exactly 1 (in double it would not be).
TEST(MtbUpdat, StepIsSummedInSinglePrecision) {
    MtbWork w;
    w.IT = 1;
    w.NPAR = 2;
    w.COVMAT(1, 1) = 1.0;
    w.COVMAT(1, 2) = 1e-8;
    w.COVMAT(2, 1) = 0.0;
    w.COVMAT(2, 2) = 0.5;
    w.SCORE(1) = 1.0;
    w.SCORE(2) = 1.0;
    w.PAR(1) = 0.25;
    w.PAR(2) = 2.0;
    UPDAT(w);
    EXPECT_EQ(w.PAR(1), 1.25);
    EXPECT_EQ(w.PAR(2), 2.5);
}

// Marquardt steps on a diagonal information matrix, where the step of
// parameter i is OLDSCR(i) / (INFMAT(i, i) + lambda) by hand; lambda is four
// times the mean diagonal at the first attempt, sixteen times at the second.
TEST(MtbMarqua, StepsWithGrowingLambda) {
    Control io;
    io.PRINT = true;
    const double diag[] = {10.0, 20.0, 30.0, 40.0, 50.0, 90.0};  // mean 40
    auto prepare = [&](double score1) {
        MtbWork w = mtbWork(EXAMPLE_U, EXAMPLE_M, 137.0);
        const double par[] = {0.22, 0.25, 0.24, 0.23, 0.21, 1.1};
        for (int i = 1; i <= 6; ++i) {
            w.OLDPAR(i) = par[i - 1];
            w.OLDSCR(i) = 1.0;
            w.INFMAT(i, i) = diag[i - 1];
        }
        w.OLDSCR(1) = score1;
        w.OLDXLL = -1e300;  // every admissible attempt is acceptable
        return w;
    };

    MtbWork first = prepare(1.0);
    MemoryResultWriter out;
    bool ok = false;
    MtbTrace printing(io, out);
    MARQUA(first, printing, ok);
    ASSERT_TRUE(ok);
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(first.PAR(i), first.OLDPAR(i) + 1.0 / (diag[i - 1] + 160.0), 1e-12);
    EXPECT_EQ(out.lines(), std::vector<std::string>{" Subroutine MARQUA entered."});

    // A score of 200 for p(1) takes it to 0.22 + 200/170 > 1 at the first
    // attempt; the second gives 0.22 + 200/650.
    MtbWork second = prepare(200.0);
    ok = false;
    const Control silent = quiet();
    MtbTrace quietTrace(silent, out);
    MARQUA(second, quietTrace, ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(second.PAR(1), 0.22 + 200.0 / 650.0, 1e-12);
    EXPECT_NEAR(second.PAR(6), 1.1 + 1.0 / 730.0, 1e-12);
    EXPECT_EQ(out.lines().size(), 1u);  // nothing written while PRINT is false

    // Ten inadmissible attempts: p(1) + 1e9 / (10 + 160 * 4^(k-1)) stays > 1
    // up to k = 10 (lambda = 41 943 040).
    MtbWork none = prepare(1e9);
    MARQUA(none, quietTrace, ok);
    EXPECT_FALSE(ok);
}

// A fit started at its own maximum converges in zero iterations; as the
// first fit of a search with PRINT and DEBUG it writes the iteration report
// and the caution. Expected text: the layout, with the values at N = 100 of
// the direct maximisation above (XLL = -309.10918276 in G16.8; parameters
// 0.3000, 0.4298, 0.4775, 0.5141, 0.5120, 0.5362 in F8.4).
TEST(MtbCmle, ZeroIterationFitReportsAndCautions) {
    MtbWork w = mtbWork(EXAMPLE_U, EXAMPLE_M, 100.0);
    MemoryResultWriter scratch;
    fitAt(w, quiet(), scratch);
    ASSERT_TRUE(w.MLOK);

    Control io;
    io.PRINT = true;
    io.DEBUG = true;
    w.MLFST = true;
    MemoryResultWriter out;
    fitAt(w, io, out);
    EXPECT_TRUE(w.MLOK);
    const std::string rule = " " + std::string(6 * 8 + 17, '-');
    EXPECT_EQ(out.lines(), (std::vector<std::string>{
                               "",
                               " The value of XN (population size) for this cycle is  100.",
                               "",
                               " Results during the iteration for MLE values (conditional on XN) are given below.",
                               " ITER = the iteration count,",
                               " XLL = the log-likelihood at the parameter value(s) for that iteration,",
                               " Parameter values are printed in order, i.e. P(1),...,P(IT),THETA.",
                               "",
                               " ITER      XLL                 PARAMETER VALUES",
                               rule,
                               "  0  -309.10918    ",
                               "+                   0.3000  0.4298  0.4775  0.5141  0.5120  0.5362",
                               rule,
                               " Convergence achieved, iterations =    0",
                               " Caution--convergence in zero iterations is possible only if the ML estimates",
                               " were used as the starting values. If this is not the case, then your starting",
                               " values are probably terrible and these results are invalid.",
                           }));

    // Without DEBUG only the caution is written; in later fits nothing.
    io.DEBUG = false;
    MemoryResultWriter plain;
    fitAt(w, io, plain);
    EXPECT_EQ(plain.lines().size(), 3u);
    w.MLFST = false;
    MemoryResultWriter later;
    fitAt(w, io, later);
    EXPECT_TRUE(later.lines().empty());
}

// The rule under the iteration heading is min(8 NPAR, 105) + 17 hyphens.
TEST(MtbCmle, RuleLengthFollowsTheNumberOfParameters) {
    Control io;
    io.PRINT = true;
    io.DEBUG = true;
    for (const auto& [t, length] : std::vector<std::pair<int, size_t>>{{4, 57}, {12, 121}, {13, 122}, {18, 122}}) {
        std::vector<int> u(static_cast<size_t>(t), 10), m(static_cast<size_t>(t), 3);
        m[0] = 0;
        MtbWork w = mtbWork(u, m, 10.0 * t + 20);
        w.MLFST = true;
        MemoryResultWriter out;
        fitAt(w, io, out);
        ASSERT_GE(out.lines().size(), 10u);
        EXPECT_EQ(out.lines()[9], " " + std::string(length - 0, '-')) << "t = " << t;
    }
}

// The iteration rows put 14 parameters on a line, the rest on continuation
// lines with a blank carriage control and 17 blanks.
TEST(MtbCmle, IterationRowsWrapAfterFourteenParameters) {
    Control io;
    io.PRINT = true;
    io.DEBUG = true;
    std::vector<int> u(15, 10), m(15, 3);
    m[0] = 0;
    MtbWork w = mtbWork(u, m, 400.0);
    w.MLFST = true;
    MemoryResultWriter out;
    fitAt(w, io, out);
    const auto lines = out.lines();
    // Row 0 shows the starting point: p(j) = 0.3, theta = 1.
    size_t row = 0;
    while (row < lines.size() && lines[row].rfind("+", 0) != 0) ++row;
    ASSERT_LT(row + 1, lines.size());
    EXPECT_EQ(lines[row - 1].substr(0, 3), "  0");
    std::string first = "+" + std::string(17, ' ');
    for (int k = 0; k < 14; ++k) first += "  0.3000";
    EXPECT_EQ(lines[row], first);
    EXPECT_EQ(lines[row + 1], " " + std::string(17, ' ') + "  0.3000  1.0000");
}

}  // namespace
}  // namespace ortolan
