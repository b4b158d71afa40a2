#include "engine/density/corr.h"

#include <gtest/gtest.h>

#include "engine/density/denwrk.h"
#include "engine/density/update.h"

namespace ortolan {
namespace {

struct Bounds {
    float xlo, xhi, ylo, yhi;
};

void setGrid(DenWork& w, int g, Bounds b) {
    w.XLO(g) = b.xlo;
    w.XHI(g) = b.xhi;
    w.YLO(g) = b.ylo;
    w.YHI(g) = b.yhi;
}

// Each expected value is the common area of the two effective rectangles
// (trap rectangle times the interval, widened by W on each side) over the
// area of their union, worked out by hand.
TEST(Corr, CommonEffectiveAreaOverUnion) {
    struct Case {
        const char* what;
        Bounds I, J;
        double W;
        float interval;
        double expected;
    };
    const Case cases[] = {
        // 80 x 80 inside 140 x 140: 6400 / 19600.
        {"nested", {1, 5, 1, 5}, {1, 9, 1, 9}, 10.0, 15.0f, 6400.0 / 19600.0},
        // x overlap 15 (3 - 8) + 20 < 0: nothing in common.
        {"disjoint", {1, 3, 1, 3}, {8, 10, 1, 3}, 10.0, 15.0f, 0.0},
        // Traps 15 apart, strips of 10 overlap by 5: 5 x 50 of 2 x 50 x 50.
        {"strips overlap", {1, 3, 1, 3}, {4, 6, 1, 3}, 10.0, 15.0f, 250.0 / (5000.0 - 250.0)},
        // No strip: 20 x 30 common, 40 x 40 and 60 x 60 grids.
        {"partial", {1, 5, 1, 5}, {3, 9, 2, 8}, 0.0, 10.0f, 600.0 / (1600.0 + 3600.0 - 600.0)},
        {"same grid", {2, 6, 1, 4}, {2, 6, 1, 4}, 7.5, 15.0f, 1.0},
    };
    for (const Case& c : cases) {
        DenWork w;
        setGrid(w, 1, c.I);
        setGrid(w, 2, c.J);
        EXPECT_NEAR(CORR(w.XLO, w.XHI, w.YLO, w.YHI, 1, 2, c.W, c.interval), c.expected, 1e-12) << c.what;
        EXPECT_NEAR(CORR(w.XLO, w.XHI, w.YLO, w.YHI, 2, 1, c.W, c.interval), c.expected, 1e-12) << c.what;
    }
}

TEST(Update, CovariancesFromStandardErrorsAndOverlap) {
    DenWork w;
    w.NGRID = 3;
    w.INTERV = 15.0f;
    setGrid(w, 1, {1, 5, 1, 5});
    setGrid(w, 2, {1, 9, 1, 9});
    setGrid(w, 3, {10, 12, 1, 3});  // far from grid 1; its strip meets grid 2's
    w.SEY(1) = 10.0f;
    w.SEY(2) = 5.0f;
    w.SEY(3) = 2.0f;
    w.W0 = -10.0;  // the strip width's sign does not count
    UPDATE(w);
    EXPECT_DOUBLE_EQ(w.COV(1, 1), 100.0);
    EXPECT_DOUBLE_EQ(w.COV(2, 2), 25.0);
    EXPECT_DOUBLE_EQ(w.COV(3, 3), 4.0);
    EXPECT_NEAR(w.COV(2, 1), 50.0 * 6400.0 / 19600.0, 1e-10);
    EXPECT_EQ(w.COV(1, 2), w.COV(2, 1));
    EXPECT_EQ(w.COV(3, 1), 0.0);
    EXPECT_EQ(w.COV(1, 3), 0.0);
    // Grids 2 and 3: x gap 15 (9 to 10), strips 2 x 10, so 5 in common; y all of
    // grid 3 (30 + 20); areas 140 x 140 and 50 x 50.
    EXPECT_NEAR(w.COV(3, 2), 10.0 * 250.0 / (19600.0 + 2500.0 - 250.0), 1e-10);

    // Covariances read directly are left alone.
    DenWork direct = w;
    direct.DIRECT = true;
    direct.COV(1, 1) = 7.0;
    direct.W0 = 30.0;
    UPDATE(direct);
    EXPECT_EQ(direct.COV(1, 1), 7.0);
    EXPECT_EQ(direct.COV(2, 1), w.COV(2, 1));
}

}  // namespace
}  // namespace ortolan
