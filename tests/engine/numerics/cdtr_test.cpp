#include "engine/numerics/cdtr.h"

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

struct Result {
    float p;
    int32_t ier;
};

// IER starts at a sentinel, so that a write on success would show.
constexpr int32_t kUntouched = 7;

Result cdtr(float x, int32_t ndf) {
    Result r{-2.0f, kUntouched};
    CDTR(x, ndf, r.p, r.ier);
    return r;
}

// Invalid arguments: IER = -1 and P = -1.0E25.
TEST(CDTR, InvalidArguments) {
    struct Case {
        float x;
        int32_t ndf;
    };
    const Case cases[] = {{0.0f, 1}, {-0.0f, 5}, {-3.0f, 2}, {5.0f, 0}, {5.0f, -4}, {0.0f, 0}};
    for (const Case& c : cases) {
        const Result r = cdtr(c.x, c.ndf);
        EXPECT_EQ(r.ier, -1) << "X = " << c.x << ", NDF = " << c.ndf;
        EXPECT_EQ(r.p, -1.0E25f) << "X = " << c.x << ", NDF = " << c.ndf;
    }
}

// Series region (X <= 100, NDF <= 60). Reference: the regularized lower
// incomplete gamma function P(NDF/2, X/2) from mpmath.gammainc at 30 digits,
// at the 32-bit X. The tolerance is 1E-6 of P: the series stops at a term of
// 1E-6 against a sum of at least 1, and the 32-bit result adds 6E-8.
TEST(CDTR, SeriesMatchesTheChiSquareDistribution) {
    struct Case {
        float x;
        int32_t ndf;
        double p;
    };
    const Case cases[] = {
        {3.841459f, 1, 0.950000005346804},  // the 95 percent point of chi2(1)
        {0.001f, 1, 0.025227121229},       {0.5f, 1, 0.520499877813},
        {1.0f, 1, 0.682689492137},         {2.0f, 2, 0.632120558829},  // 1 - e^-1
        {5.0f, 3, 0.828202855703},         {10.0f, 4, 0.959572318005},
        {20.0f, 10, 0.970747311923},       {30.0f, 25, 0.775710995166},
        {45.0f, 31, 0.950149884852},       {50.0f, 30, 0.987597939281},
        {99.0f, 59, 0.999139755296},       {50.0f, 60, 0.182103915977},
        {100.0f, 60, 0.999083171139},  // last point of the series region
    };
    for (const Case& c : cases) {
        const Result r = cdtr(c.x, c.ndf);
        EXPECT_NEAR(r.p, c.p, 1e-6 * c.p) << "X = " << c.x << ", NDF = " << c.ndf;
        EXPECT_EQ(r.ier, kUntouched) << "X = " << c.x << ", NDF = " << c.ndf;
    }
}

// A probability below e^-88 is 0: P(30, 0.25) = 2.6E-51 (mpmath).
TEST(CDTR, UnderflowGivesZero) {
    const Result r = cdtr(0.5f, 60);
    EXPECT_EQ(r.p, 0.0f);
    EXPECT_EQ(r.ier, kUntouched);
}

// Beyond X = 100 or NDF = 60, Fisher's approximation
// Phi(sqrt(2X) - sqrt(2 NDF - 1)) takes over. Reference values are that
// expression with mpmath.ncdf; the exact chi-square values (mpmath) differ by
// 3E-4, so each case shows which method was used. Tolerance: that of NDTR
// (3.5E-7).
TEST(CDTR, SwitchesToFishersApproximation) {
    struct Case {
        float x;
        int32_t ndf;
        double fisher;
        double exact;
    };
    const Case cases[] = {
        {50.0f, 61, 0.158655253931, 0.158266960459},  // sqrt 100 - sqrt 121 = -1
        {100.5f, 60, 0.999459852415, 0.999179588506},
    };
    for (const Case& c : cases) {
        const Result r = cdtr(c.x, c.ndf);
        EXPECT_NEAR(r.p, c.fisher, 3.5e-7) << "X = " << c.x << ", NDF = " << c.ndf;
        EXPECT_GT(std::fabs(r.p - c.exact), 2e-4) << "X = " << c.x << ", NDF = " << c.ndf;
        EXPECT_EQ(r.ier, kUntouched) << "X = " << c.x << ", NDF = " << c.ndf;
    }
    // sqrt(201) - sqrt(3) = 12.44: 1 to 32 bits, as is the exact 1 - e^-50.25.
    const Result far = cdtr(100.5f, 2);
    EXPECT_EQ(far.p, 1.0f);
    EXPECT_EQ(far.ier, kUntouched);
    // A huge NDF must not overflow 2 NDF - 1: sqrt(2X) is far below its mean.
    const Result huge = cdtr(100.0f, INT32_MAX);
    EXPECT_EQ(huge.p, 0.0f);
    EXPECT_EQ(huge.ier, kUntouched);
}

}  // namespace
}  // namespace ortolan
