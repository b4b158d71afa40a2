#include "engine/numerics/dlgama.h"

#include <cmath>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// Known values. DLGAMA(1) and DLGAMA(2) both reduce to x = 7 with
// Z = -ln 720, so DLGAMA(1) - lnG(1) is the sum of the errors of the 32-bit
// constants and of the truncated series: (0.9189385f - ln(2 pi)/2)
// + (c1f - 1/12)/7 + (c2f + 1/360)/7^3 + ... - (lnG(7) - four-term series)
// = -1.56341771E-8 + 3.5478955E-10 - 1.961E-13 - 1.9950219E-11
// = -1.52995333E-8 (each term evaluated with mpmath at 40 digits).
// DLGAMA(0.5) = 0.57236493 and DLGAMA(10) = 12.8018275 are the documented
// values of this routine, to the digits given.
TEST(DLGAMA, KnownValues) {
    constexpr double kAtOne = -1.52995333e-8;
    EXPECT_NEAR(DLGAMA(1.0), kAtOne, 2e-15);
    EXPECT_NEAR(DLGAMA(2.0), kAtOne, 2e-15);
    EXPECT_NEAR(DLGAMA(0.5), 0.57236493, 5e-9);
    EXPECT_NEAR(DLGAMA(10.0), 12.8018275, 5e-8);
}

// Arguments at or below 0 are taken as 1.0E-35, where lnG = 80.5904782547916
// (mpmath), less the 1.53E-8 of the 32-bit constants.
TEST(DLGAMA, NonPositiveArgumentsTakenAsTiny) {
    const double tiny = DLGAMA(1.0e-35);
    EXPECT_NEAR(tiny, 80.5904782547916 - 1.53e-8, 1e-10);
    for (double x : {0.0, -0.0, -1.0, -1.0e30}) {
        EXPECT_EQ(DLGAMA(x), tiny) << "x = " << x;
    }
}

// Against the C library's lgamma. Below 1.0E10 the only systematic error is
// that of the 32-bit constants: 0.9189385f lies 1.5634E-8 below ln(2 pi)/2 and
// the 32-bit c1 adds between 0 and 2.48E-9/7 = 3.5E-10 (x >= 7 after the
// shift), so DLGAMA - lgamma lies in [-1.5634E-8, -1.528E-8], centred on
// -1.546E-8 with half-width 1.8E-10. The tolerance adds 64-bit rounding of
// the sum: 1E-10 plus 4 units of 2^-52 on the largest term, x ln x.
TEST(DLGAMA, MatchesLgammaWithinTheConstantsError) {
    for (double x = 1.0e-3; x < 1.0e10; x *= 1.37) {
        const double magnitude = std::fabs(x * std::log(x)) + std::fabs(std::lgamma(x));
        const double tol = 1.8e-10 + 1.0e-10 + 4.0 * 0x1p-52 * magnitude;
        EXPECT_NEAR(DLGAMA(x) - std::lgamma(x), -1.546e-8, tol) << "x = " << x;
    }
    for (double x : {1.5, 2.5, 3.0, 6.5, 6.999999, 7.0, 7.000001, 20.0, 171.5}) {
        EXPECT_NEAR(DLGAMA(x) - std::lgamma(x), -1.546e-8, 3e-10) << "x = " << x;
    }
}

// From 1.0E10 on only x (ln x - 1) is kept: the dropped -ln(x)/2 + 0.919 is
// below 1E-10 of the value. Past 1.0E30 the argument is held at 1.0E30:
// 1.0E30 (ln 1.0E30 - 1) = 6.80775527898214E31 (mpmath).
TEST(DLGAMA, LargeArguments) {
    for (double x : {1.0e10, 3.0e12, 1.0e20, 1.0e30}) {
        EXPECT_NEAR(DLGAMA(x) / std::lgamma(x), 1.0, 1e-10) << "x = " << x;
    }
    EXPECT_NEAR(DLGAMA(1.0e30), 6.80775527898214e31, 1e17);
    EXPECT_EQ(DLGAMA(1.0e40), DLGAMA(1.0e30));
    EXPECT_EQ(DLGAMA(INFINITY), DLGAMA(1.0e30));
}

}  // namespace
}  // namespace ortolan
