#include "engine/numerics/ndtr.h"

#include <cmath>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

float ndtr(float x) {
    float p = -1.0f;
    NDTR(x, p);
    return p;
}

// At X = 0, T = 1 and P = 1 - 0.3989423 * (sum of the five coefficients)
// = 1 - 0.3989423 * 1.2533137 = 0.50000018 (by hand), stored as the float
// nearest it.
TEST(NDTR, AtZeroShowsTheApproximationError) {
    EXPECT_EQ(ndtr(0.0f), 0.50000018f);
    EXPECT_EQ(ndtr(-0.0f), 0.50000018f);
}

// Reference values Phi(x) from mpmath.ncdf. The tolerance: the error bound
// of the approximation, 7.5E-8 (Abramowitz and Stegun 26.2.17), plus the
// coefficients rounded to seven digits (sum of |changes| 5.6E-7, times
// D*T^k <= 0.399: 2.3E-7), plus half a 32-bit unit (3E-8): 3.5E-7.
TEST(NDTR, MatchesTheNormalDistribution) {
    struct Case {
        float x;
        double phi;
    };
    const Case cases[] = {
        {1.96f, 0.975002104851780},  // the documented 0.975002
        {-1.0f, 0.158655253931457}, {0.5f, 0.691462461274013}, {1.0f, 0.841344746068543},    {2.0f, 0.977249868051821},
        {3.0f, 0.998650101968370},  {5.0f, 0.999999713348428}, {-2.5f, 0.00620966532577614},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ndtr(c.x), c.phi, 3.5e-7) << "x = " << c.x;
    }
    EXPECT_EQ(ndtr(40.0f), 1.0f);
    EXPECT_EQ(ndtr(-40.0f), 0.0f);
    EXPECT_EQ(ndtr(INFINITY), 1.0f);
}

// NDTR(-X) = 1 - NDTR(X): the lower tail is formed as 1 - P in 64 bits, so
// the two sides differ only by the rounding of each to 32 bits (at most one
// unit of 2^-24 near 1). At X = 0 both sides are NDTR(0) = 0.50000018, so
// the identity fails there by twice the approximation's error.
TEST(NDTR, Symmetry) {
    for (float x = 0.37f; x <= 6.0f; x += 0.37f) {
        EXPECT_NEAR(ndtr(-x), 1.0f - ndtr(x), 6e-8) << "x = " << x;
    }
}

}  // namespace
}  // namespace ortolan
