#include "engine/density/densit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "density_support.h"
#include "engine/core/control.h"
#include "engine/density/densit_lines.h"
#include "engine/density/denwrk.h"

namespace ortolan {
namespace {

using testing::blanks;
using testing::Lines;

struct Fit {
    testing::TestSessionOf<Engine> test;
    MemoryResultWriter out;
    Control io;
    DensityContext ctx{out, test.session.listing, io};

    void run(DenWork& w) { DENSIT(ctx, w, makeTitle("Surface test")); }
    Lines results() const { return out.lines(); }
};

// Two grids given directly (lower triangles of their covariance matrix).
DenWork directPair(const std::array<float, 3>& g1, float v11, const std::array<float, 3>& g2, float v21, float v22,
                   double D0, double W0) {
    DenWork w;
    w.DIRECT = true;
    w.NGRID = 2;
    w.Y(1) = g1[0], w.A(1) = g1[1], w.B(1) = g1[2];
    w.Y(2) = g2[0], w.A(2) = g2[1], w.B(2) = g2[2];
    w.COV(1, 1) = v11;
    w.COV(2, 1) = w.COV(1, 2) = v21;
    w.COV(2, 2) = v22;
    w.D0 = D0;
    w.W0 = W0;
    return w;
}

// The surface's 7-column fields; expected values written out from the
// fixed and exponent forms of Fortran (F7.d, E6.1 after a blank), as
// gfortran writes them.
TEST(DensitReport, SurfaceFields) {
    const struct {
        double v;
        const char* field;
    } cases[] = {
        {0.0, ".00    "},                                                                    // G7.3 fits
        {4.3756, "   4.38"},                                                                 // F7.2
        {-4.3756, "  -4.38"},  {12.549, "   12.5"},                                          // F7.1
        {123.4, "   123."},                                                                  // F7.0
        {999.7, "  1000."},    {1307.2, "  1307."}, {54259.4, " 54259."}, {0.5, "  0.500"},  // F7.3
        {0.00431, " 0.0043"},                                                                // F7.4
        {123456.0, " .1E+06"}, {4.2e-7, " .4E-06"},
    };
    for (const auto& c : cases) EXPECT_EQ(surfaceField(c.v), c.field) << c.v;
}

TEST(DensitReport, ZeroVarianceStopsAfterTheStartingValues) {
    DenWork w = directPair({66.0f, 0.06667f, 8.727e-4f}, 120.0f, {45.5f, 0.04444f, 3.879e-4f}, 4.0f, 5.0e-8f, 20, 10);
    Fit fit;
    fit.run(w);
    const Lines r = fit.results();
    ASSERT_GE(r.size(), 6u);
    // The last grid row (G9.3: " 4.00" and four blanks), four empty records
    // and the message.
    EXPECT_EQ(Lines(r.end() - 6, r.end()), (Lines{"   2    45.5        0.444E-01   0.388E-03   4.00    0.500E-07", "",
                                                  "", "", "", " Zero variance for a grid.  Analysis discontinued."}));
    EXPECT_TRUE(fit.test.listingLines().empty());  // the minimiser did not run
}

// Data on which the minimiser uses its 300 evaluations: grid 2 has a huge
// variance, so the fit follows the valley D Q(1) = y(1) without reaching
// its end. Then the warning, message 17, and a page with the surface around
// the solution, whose values are the weighted sum of squares at the grid
// points, here evaluated independently from the closed-form inverse of the
// 2 x 2 weight matrix.
TEST(DensitReport, NoConvergenceGivesTheWarningsAndTheSurface) {
    const float y1 = 65.628f, a1 = 0.052561f, b1 = 0.000778733f;
    const float y2 = 79.7721f, a2 = 0.0161575f, b2 = 0.000974946f;
    const float v11 = 1.35992f, v21 = 3.54449f, v22 = 1.0e8f;
    DenWork w = directPair({y1, a1, b1}, v11, {y2, a2, b2}, v21, v22, 1.0, 5.0);
    Fit fit;
    fit.run(w);

    EXPECT_EQ(fit.test.listingLines(), (Lines{"", " **  Warning  ** Minimum weighted sum of squares was not found.",
                                              blanks(18) + "Processing will be attempted."}));
    const Lines r = fit.results();
    const Lines iterations = testing::recordsFrom(r, " Results of iterations", 7);
    ASSERT_EQ(iterations.size(), 7u);
    // MAXEV = 300 is tested before each trial and after each gradient, so
    // the count ends between 300 and 300 + 2N.
    ASSERT_EQ(iterations[1].substr(0, 54), blanks(5) + "Function evaluations required" + blanks(20));
    const int evaluations = std::atoi(iterations[1].substr(54).c_str());
    EXPECT_GE(evaluations, 300);
    EXPECT_LE(evaluations, 304);
    EXPECT_EQ(iterations[5],
              " ** Warning **  maximum iterations were acheived with no convergence.  Approximate solution is given "
              "below.");
    EXPECT_EQ(iterations[6], " Check the sum of squares surface to see if a minimum was found.");

    // The surface's page: header, heading, then the table.
    const Lines heading = testing::recordsFrom(r, blanks(21) + "Weighted sum of squares surface", 9);
    ASSERT_EQ(heading.size(), 9u);
    EXPECT_EQ(heading, (Lines{heading[0], "", "", "", blanks(30) + "s t r i p   w i d t h", "", "", heading[7],
                              " +" + std::string(79, '-')}));
    EXPECT_EQ(heading[7].size(), 2u + 77u);
    // The last evaluation is at DG(11) = 1.5 D and WG(11) = 2 (15 + W).
    const double D = w.PARM(1) / 1.5;
    const double W = w.PARM(2) / 2.0 - 15.0;
    for (int k = 1; k <= 11; ++k) {
        const double wg = 2.0 * (k - 1) * (15.0 + W) / 10.0;
        EXPECT_NEAR(std::strtod(heading[7].substr(2 + 7 * (k - 1), 7).c_str(), nullptr), wg, 0.006 * wg + 1e-9) << k;
    }
    const double det = static_cast<double>(v11) * v22 - static_cast<double>(v21) * v21;
    const std::string rows = "  density  ";
    auto row = std::find(r.begin(), r.end(), heading[8]);
    ASSERT_NE(row, r.end());
    for (int i = 1; i <= 11; ++i) {
        ASSERT_LT(row + 2 * i, r.end());
        EXPECT_EQ(*(row + 2 * i - 1), " i");
        const std::string& line = *(row + 2 * i);
        ASSERT_EQ(line.size(), 12u + 77u) << line;
        EXPECT_EQ(line[1], rows[i - 1]) << line;
        const double dg = D + (i - 6) * D / 10.0;
        EXPECT_NEAR(std::strtod(line.substr(3, 7).c_str(), nullptr), dg, 0.0051) << line;
        EXPECT_EQ(line.substr(10, 2), " +");
        for (int k = 1; k <= 11; ++k) {
            const double wg = 2.0 * (k - 1) * (15.0 + W) / 10.0;
            const double r1 = y1 - dg * (1.0 + a1 * wg + b1 * wg * wg);
            const double r2 = y2 - dg * (1.0 + a2 * wg + b2 * wg * wg);
            const double F = (v22 * r1 * r1 - 2.0 * v21 * r1 * r2 + v11 * r2 * r2) / det;
            const std::string field = line.substr(12 + 7 * (k - 1), 7);
            // Three significant digits, at least one unit in F7.4.
            EXPECT_NEAR(std::strtod(field.c_str(), nullptr), F, 0.005 * F + 0.0001)
                << "row " << i << " [" << field << "]";
        }
    }
}

// One grid: the strip width is not identified, the information matrix is
// singular (MINV's warning for its row 2) and the rounding stops the
// minimiser (130), which gives the other warning.
TEST(DensitReport, PoorlyConditionedFitOfOneGrid) {
    DenWork w;
    w.DIRECT = true;
    w.NGRID = 1;
    w.Y(1) = 124435.0f, w.A(1) = 0.0868548f, w.B(1) = 0.000989908f;
    w.COV(1, 1) = 18.6151f;
    w.D0 = 1.0;
    w.W0 = 5000.0;
    Fit fit;
    fit.run(w);
    const Lines r = fit.results();
    const std::string warning =
        " Problems inverting the covariance matrix.  It may be singular. The problem was encountered at row   2";
    const Lines pivot = testing::recordsFrom(r, warning, 10);
    ASSERT_EQ(pivot.size(), 10u);
    EXPECT_EQ(pivot[1], "");
    EXPECT_EQ(pivot[4], " Results of iterations");
    EXPECT_EQ(pivot[9], " ** Warning **  the problem is poorly conditioned, and rounding errors became dominant.");
    EXPECT_EQ(testing::countOf(r, " Check the sum of squares surface to see if a minimum was found."), 1u);
    EXPECT_EQ(testing::countOf(r, blanks(21) + "Weighted sum of squares surface"), 1u);
    EXPECT_EQ(testing::countOf(r, " Multiple correlation coefficient is 0.00000"), 1u);
}

}  // namespace
}  // namespace ortolan
