#include "engine/density/densit.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "density_support.h"
#include "engine/core/control.h"
#include "engine/density/denwrk.h"
#include "engine/density/starting_values.h"

namespace ortolan {
namespace {

using testing::Lines;

// The fit's results, read back from the work area after DENSIT.
struct Fitted {
    double D, W, SED, SEW, corr;
};

Fitted fitted(const DenWork& w) {
    const double sed = std::sqrt(w.PCOV(1, 1)), sew = std::sqrt(w.PCOV(2, 2));
    return {w.D0, w.W0, sed, sew, w.PCOV(1, 2) / (sed * sew)};
}

void expectRelative(double value, double expected, double relative, const char* what) {
    EXPECT_NEAR(value, expected, relative * std::fabs(expected)) << what;
}

struct Fit {
    testing::TestSessionOf<Engine> test;
    MemoryResultWriter out;
    Control io;
    DensityContext ctx{out, test.session.listing, io};

    void run(DenWork& w) { DENSIT(ctx, w, makeTitle("fit")); }
    Lines results() const { return out.lines(); }
};

// "Read density" data: four nested square grids of 60, 90, 120 and 150 m,
// with covariances as given. Reference: a direct minimisation of
// (y - D Q)' V^-1 (y - D Q) written out independently (Python, standard
// library: Nelder-Mead from (20, 10), restarted with small steps, on the
// 32-bit values of the data; V^-1 by Gauss-Jordan), the standard errors and
// correlation from the inverse of J' V^-1 J at its minimum:
// D = 18.78351, W = 27.42872, SE(D) = 4.759057, SE(W) = 11.42930,
// correlation -0.9371503, f = (65.464946, 47.160939, 39.038869, 34.496851).
TEST(DensitFit, CovariancesGivenDirectly) {
    DenWork w;
    w.DIRECT = true;
    w.NGRID = 4;
    const float y[] = {66.0f, 45.5f, 40.2f, 34.6f};
    const float a[] = {0.06667f, 0.04444f, 0.03333f, 0.02667f};
    const float b[] = {8.727e-4f, 3.879e-4f, 2.182e-4f, 1.396e-4f};
    const float lower[4][4] = {{120}, {42.7f, 40}, {20.5f, 19.2f, 20}, {10.47f, 9.79f, 10.2f, 10}};
    for (int i = 1; i <= 4; ++i) {
        w.Y(i) = y[i - 1];
        w.A(i) = a[i - 1];
        w.B(i) = b[i - 1];
        for (int j = 1; j <= i; ++j) w.COV(i, j) = w.COV(j, i) = lower[i - 1][j - 1];
    }
    w.D0 = 20.0;
    w.W0 = 10.0;
    Fit fit;
    fit.run(w);
    const Fitted f = fitted(w);
    constexpr double REL = 1e-4;
    expectRelative(f.D, 18.78351, REL, "D");
    expectRelative(f.W, 27.42872, REL, "W");
    expectRelative(f.SED, 4.759057, REL, "SE(D)");
    expectRelative(f.SEW, 11.42930, REL, "SE(W)");
    expectRelative(f.corr, -0.9371503, REL, "correlation");
    const double fit4[] = {65.464946, 47.160939, 39.038869, 34.496851};
    for (int i = 1; i <= 4; ++i) expectRelative(w.FIT(i), fit4[i - 1], REL, "f(i)");
    EXPECT_EQ(testing::countOf(fit.results(), " Weighted sum of squares surface"), 0u);
    EXPECT_TRUE(fit.test.listingLines().empty());  // no message 17
}

// Grids of a density estimate: covariances built from the standard errors
// and the overlap of the effective rectangles, for every trial strip width.
// Grids 4 x 4, 8 x 8 and 9 x 10 trap intervals of 15 m, the third offset
// so that it overlaps both others in part. Reference: the same independent
// minimisation, with V(W) built by intersecting the widened rectangles:
// start W0 = 1.7209173, D0 = 47.363922 (the pair roots' numerators and the
// mean of y / Q); D = 23.01990, W = 23.63763, SE(D) = 7.080737,
// SE(W) = 12.21857, correlation -0.9482019, f = (70.519903, 43.963828,
// 40.331740); V at W: off-diagonal 27.1444, 7.93378, 10.8463.
TEST(DensitFit, CovariancesFromTheGrids) {
    DenWork w;
    w.NGRID = 3;
    w.INTERV = 15.0f;
    const float bounds[3][4] = {{1, 5, 1, 5}, {1, 9, 1, 9}, {4, 13, 2, 12}};
    const float y[] = {70.2f, 42.0f, 41.5f};
    const float sey[] = {12.0f, 5.5f, 4.8f};
    for (int g = 1; g <= 3; ++g) {
        w.XLO(g) = bounds[g - 1][0];
        w.XHI(g) = bounds[g - 1][1];
        w.YLO(g) = bounds[g - 1][2];
        w.YHI(g) = bounds[g - 1][3];
        w.AREA(g) = (w.XHI(g) - w.XLO(g)) * (w.YHI(g) - w.YLO(g)) * w.INTERV * w.INTERV;
        w.Y(g) = y[g - 1];
        w.SEY(g) = sey[g - 1];
    }
    gridShapes(w);
    EXPECT_NEAR(w.A(3), 2.0 * 19.0 * 15.0 / 20250.0, 1e-8);
    EXPECT_NEAR(w.B(1), 3.14159265 / 3600.0, 1e-10);
    startingValues(w);
    EXPECT_NEAR(w.W0, 1.7209173, 1e-6);
    EXPECT_NEAR(w.D0, 47.363922, 1e-5);

    Fit fit;
    fit.run(w);
    const Fitted f = fitted(w);
    constexpr double REL = 1e-4;
    expectRelative(f.D, 23.01990, REL, "D");
    expectRelative(f.W, 23.63763, REL, "W");
    expectRelative(f.SED, 7.080737, REL, "SE(D)");
    expectRelative(f.SEW, 12.21857, REL, "SE(W)");
    expectRelative(f.corr, -0.9482019, REL, "correlation");
    const double fit3[] = {70.519903, 43.963828, 40.331740};
    for (int i = 1; i <= 3; ++i) expectRelative(w.FIT(i), fit3[i - 1], REL, "f(i)");
    // The final covariance matrix is at the estimated width.
    expectRelative(w.COV(2, 1), 27.1444, REL, "cov(2,1)");
    expectRelative(w.COV(3, 1), 7.93378, REL, "cov(3,1)");
    expectRelative(w.COV(3, 2), 10.8463, REL, "cov(3,2)");
    EXPECT_EQ(w.COV(3, 3), static_cast<double>(4.8f * 4.8f));
}

}  // namespace
}  // namespace ortolan
