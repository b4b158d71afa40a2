#include "engine/density/sumsq.h"

#include <array>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/result_writer.h"
#include "engine/density/denwrk.h"

namespace ortolan {
namespace {

// Two grids whose COV already holds the inverse weight matrix, as after
// "read density".
DenWork directPair() {
    DenWork w;
    w.DIRECT = true;
    w.NGRID = 2;
    w.INTERV = 15.0f;
    w.Y(1) = 50.0f;
    w.Y(2) = 40.0f;
    w.A(1) = 0.05f;
    w.A(2) = 0.03f;
    w.B(1) = 0.001f;
    w.B(2) = 0.0003f;
    w.COV(1, 1) = 0.02;
    w.COV(1, 2) = w.COV(2, 1) = -0.005;
    w.COV(2, 2) = 0.04;
    return w;
}

double evaluate(DenWork& w, double D, double W, MemoryResultWriter& out) {
    const std::array<double, 2> X{D, W};
    double F = -1.0;
    const SumsqReport report = SUMSQ(w, 2, X.data(), F);
    if (report.worthWriting()) writeSumsqReport(out, report, w.NGRID);
    return F;
}

// By hand at D = 20, W = 10: Q = (1.6, 1.33), f = (32, 26.6), r = (18, 13.4),
// df/dW = 20 (a + 2 b W) = (1.4, 0.72);
// F = 0.02 * 18^2 - 2 * 0.005 * 18 * 13.4 + 0.04 * 13.4^2 = 11.2504;
// J'V^-1 J: (1,1) = 0.0512 - 0.02128 + 0.070756 = 0.100676,
// (1,2) = 0.0448 - 0.00576 - 0.00931 + 0.038304 = 0.068034,
// (2,2) = 0.0392 - 0.01008 + 0.020736 = 0.049856.
// (a and b are 32-bit reals, hence the tolerance.)
TEST(Sumsq, WeightedSumOfSquaresAndInformation) {
    for (const std::array<double, 2> point : {std::array<double, 2>{20.0, 10.0}, {-20.0, -10.0}}) {
        SCOPED_TRACE("D = " + std::to_string(point[0]) + ", W = " + std::to_string(point[1]));
        DenWork w = directPair();
        MemoryResultWriter out;
        EXPECT_NEAR(evaluate(w, point[0], point[1], out), 11.2504, 1e-5);
        EXPECT_EQ(w.D0, 20.0);  // negative trial values are folded
        EXPECT_EQ(w.W0, 10.0);
        EXPECT_NEAR(w.FIT(1), 32.0, 1e-5);
        EXPECT_NEAR(w.FIT(2), 26.6, 1e-5);
        EXPECT_NEAR(w.QFAC(2), 1.33, 1e-7);
        EXPECT_NEAR(w.DFDW(1), 1.4, 1e-6);
        EXPECT_NEAR(w.PCOV(1, 1), 0.100676, 1e-7);
        EXPECT_NEAR(w.PCOV(1, 2), 0.068034, 1e-7);
        EXPECT_EQ(w.PCOV(2, 1), w.PCOV(1, 2));
        EXPECT_NEAR(w.PCOV(2, 2), 0.049856, 1e-7);
        EXPECT_TRUE(out.lines().empty());
    }
}

TEST(Sumsq, PenaltyBeyondAThousandIntervalsAndCap) {
    DenWork w = directPair();
    MemoryResultWriter out;
    w.D0 = 7.0;
    w.W0 = 3.0;
    // 1000 x 15 = 15000: one step beyond is penalised, nothing else changes.
    EXPECT_DOUBLE_EQ(evaluate(w, 20.0, 15001.0, out), 15001.0e15 + 1.0e15);
    EXPECT_EQ(w.D0, 7.0);
    EXPECT_EQ(w.W0, 3.0);
    // At the limit itself, and for a large negative width, the sum is formed
    // (D b W^2 is then about 4.5E6, and F is capped at 4.0E30 only beyond it).
    EXPECT_LT(evaluate(w, 20.0, 15000.0, out), 1.0e15);
    EXPECT_EQ(w.W0, 15000.0);
    evaluate(w, 20.0, -20000.0, out);
    EXPECT_EQ(w.W0, 20000.0);
    EXPECT_EQ(evaluate(w, 1.0e17, 10.0, out), 4.0e30);
}

// Covariances built from the grids: COV is rebuilt for the trial width and
// inverted in place. Nested grids 80 x 80 in 140 x 140 (W = 10, interval
// 15) have correlation 6400 / 19600; with SEY = (10, 5) V = [100 c; c 25],
// c = 50 * 6400 / 19600, and V^-1 = [25 -c; -c 100] / (2500 - c^2).
TEST(Sumsq, CovariancesFromTheGridsAreInverted) {
    DenWork w;
    w.NGRID = 2;
    w.INTERV = 15.0f;
    w.XLO(1) = 1, w.XHI(1) = 5, w.YLO(1) = 1, w.YHI(1) = 5;
    w.XLO(2) = 1, w.XHI(2) = 9, w.YLO(2) = 1, w.YHI(2) = 9;
    w.SEY(1) = 10.0f;
    w.SEY(2) = 5.0f;
    w.Y(1) = 50.0f, w.Y(2) = 40.0f;
    w.A(1) = 0.05f, w.A(2) = 0.03f;
    w.B(1) = 0.001f, w.B(2) = 0.0003f;
    MemoryResultWriter out;
    const double F = evaluate(w, 20.0, 10.0, out);
    const double c = 50.0 * 6400.0 / 19600.0;
    const double det = 2500.0 - c * c;
    EXPECT_NEAR(w.COV(1, 1), 25.0 / det, 1e-12);
    EXPECT_NEAR(w.COV(2, 1), -c / det, 1e-12);
    EXPECT_NEAR(w.COV(2, 2), 100.0 / det, 1e-12);
    const double r1 = 18.0, r2 = 13.4;
    EXPECT_NEAR(F, (25.0 * r1 * r1 - 2.0 * c * r1 * r2 + 100.0 * r2 * r2) / det, 1e-5);
    EXPECT_TRUE(out.lines().empty());
}

// Two grids with the same bounds have correlation 1, so the weight matrix
// is singular: the pivot warning, INVERT's dump of the scaled matrix and its
// scale factors, and the warning with the trial point. The sum is not a
// number and nothing stops.
TEST(Sumsq, SingularCovarianceIsReportedAndTheEvaluationGoesOn) {
    DenWork w;
    w.NGRID = 2;
    w.INTERV = 15.0f;
    for (int g = 1; g <= 2; ++g) {
        w.XLO(g) = 1, w.XHI(g) = 5, w.YLO(g) = 1, w.YHI(g) = 5;
        w.SEY(g) = 4.0f;
        w.Y(g) = 30.0f;
        w.A(g) = 0.05f;
        w.B(g) = 0.001f;
    }
    MemoryResultWriter out;
    const double F = evaluate(w, 20.0, -5.0, out);
    EXPECT_FALSE(std::isfinite(F));
    const std::vector<std::string> lines = out.lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1],
              " Problems inverting the covariance matrix.  It may be singular. The problem was encountered at row   2");
    const size_t n = lines.size();
    EXPECT_EQ(lines[n - 3], "");
    EXPECT_EQ(lines[n - 2], " Accurracy of inverse of weight matrix is not guarranteed.");
    // The trial point as given, in G14.8.
    EXPECT_EQ(lines[n - 1], " Parameters are  20.000000    -5.0000000    ");
}

}  // namespace
}  // namespace ortolan
