#include "engine/numerics/rtflsp.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

constexpr float kTol1 = 0x1p-20f;  // the estimators' TOL

// F(x) = (x - 5)^2 with XMIN = 5: g = 1.92 - (x - 5)^2 has its roots at
// 5 -+ sqrt(1.92f) = 3.6143599, 6.3856401 (1.92f = 1.91999995708465576).
//
// False position keeps one end fixed here and contracts the error by
// C = 1 - g'(root) (xfixed - root) / g(xfixed) per step; stopping when an end
// moves less than TOL leaves the point within about TOL C/(1-C) of the root.
// For the brackets below C is 0.18 ([5, 7], [6, 7], fixed end 7) or 0.57
// ([5, 10], [0, 5], fixed end 10 or 0), so the error stays below 1.3 TOL,
// plus the 32-bit resolution of g near 1.92 (2.4E-7 / |g'| = 2.77) < 1E-7:
// tolerance 1.5 TOL.
TEST(RTFLSP, RootsOfAQuadratic) {
    const SupportFunction F = [](float x) { return (x - 5.0) * (x - 5.0); };
    const double half = std::sqrt(static_cast<double>(1.92f));
    struct Case {
        float x1, x2;
        double root;
    };
    const Case cases[] = {
        {5.0f, 7.0f, 5.0 + half}, {7.0f, 5.0f, 5.0 + half},  // ends given either way round
        {6.0f, 7.0f, 5.0 + half}, {5.0f, 10.0f, 5.0 + half}, {0.0f, 5.0f, 5.0 - half}, {5.0f, 0.0f, 5.0 - half},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(RTFLSP(F, 5.0f, c.x1, c.x2, kTol1), c.root, 1.5 * kTol1)
            << "bracket [" << c.x1 << ", " << c.x2 << "]";
    }
}

// A wide bracket, as the profile interval's upper search to 20 N-hat: the
// fixed end 100 gives C = 1 - 2.771 * 93.61 / 9023.08 = 0.971, so
// C/(1-C) = 34, and each step's point 100 + dx (fl/(fl-fh)) carries the
// rounding of a 32-bit value near 94 (ulp 7.6E-6). The stop on a small move
// comes while the point is still up to 34 (TOL + 7.6E-6) = 2.9E-4 from the
// root: false position's slow side.
TEST(RTFLSP, WideBracketConvergesSlowly) {
    int32_t evaluations = 0;
    const SupportFunction F = [&evaluations](float x) {
        ++evaluations;
        return (x - 5.0) * (x - 5.0);
    };
    const double root = 5.0 + std::sqrt(static_cast<double>(1.92f));
    EXPECT_NEAR(RTFLSP(F, 5.0f, 5.0f, 100.0f, kTol1), root, 2.9e-4);
    EXPECT_LE(evaluations, 3 + 400);
}

// The M(o) support function (t = 5, n. = 60, M = 30) with its minimiser
// N-hat_c = 32.974 (brute force on a grid of 1E-3): the upper end of the
// profile interval on [33, 20 * 33]. Reference: bisection in 64 bits on
// F(N) = target, target formed in 32 bits as the routine forms it. Tolerance:
// one 32-bit unit of F near 26.8 (1.9E-6) over the slope there (0.43) is
// 4.5E-6 in N, plus TOL.
TEST(RTFLSP, ProfileBoundOfASupportFunction) {
    const auto F64 = [](double N) {
        const double t = 5.0, ndot = 60.0, M = 30.0;
        const double p = ndot / (t * N);
        return -(std::lgamma(N + 1.0) - std::lgamma(N - M + 1.0) + ndot * std::log(p) +
                 (t * N - ndot) * std::log(1.0 - p));
    };
    const SupportFunction F = [&F64](float N) { return F64(N); };
    const float nhatc = 32.974f;
    const float target = static_cast<float>(F64(nhatc)) + 1.92f;
    double lo = 33.0, hi = 660.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2.0;
        (F64(mid) < target ? lo : hi) = mid;
    }
    EXPECT_NEAR(RTFLSP(F, nhatc, 33.0f, 660.0f, kTol1), lo, 4.5e-6 + kTol1);
    // Below the minimum F never rises by 1.92 before N = M: no sign change.
    EXPECT_EQ(RTFLSP(F, nhatc, 30.0f, 33.0f, kTol1), -1.0f);
}

// g(X1) and g(X2) of the same strict sign: -1.0.
TEST(RTFLSP, NoSignChange) {
    const SupportFunction F = [](float x) { return (x - 5.0) * (x - 5.0); };
    EXPECT_EQ(RTFLSP(F, 5.0f, 7.0f, 9.0f, kTol1), -1.0f);  // both below the target
    EXPECT_EQ(RTFLSP(F, 5.0f, 4.5f, 5.5f, kTol1), -1.0f);  // both above
}

// An end where F equals the target exactly (g = 0) is returned exactly.
// F(x) = 1.92 (x - 1)^2, XMIN = 1: F(2) stored in 32 bits is 1.92f, equal to
// the target 0 + 1.92f. With X2 = 4 the step is 4 + (-2) g2 / g2, exact in
// 32 bits (a power of two), so the first point is 2, g there is 0 and the
// search ends after that one evaluation. With g1 > 0 = g2 the step is
// X2 + dx * 0 / (0 - g1) = X2 for any values.
TEST(RTFLSP, ZeroAtAnEndIsReturnedExactly) {
    int32_t evaluations = 0;
    const SupportFunction F = [&evaluations](float x) {
        ++evaluations;
        return 1.92 * (x - 1.0) * (x - 1.0);
    };
    struct Case {
        float x1, x2;
    };
    const Case cases[] = {{2.0f, 4.0f}, {4.0f, 2.0f}, {1.5f, 2.0f}};
    for (const Case& c : cases) {
        evaluations = 0;
        EXPECT_EQ(RTFLSP(F, 1.0f, c.x1, c.x2, kTol1), 2.0f) << "bracket [" << c.x1 << ", " << c.x2 << "]";
        EXPECT_EQ(evaluations, 4) << "bracket [" << c.x1 << ", " << c.x2 << "]";
    }
}

// At most 400 steps: with TOL = 0 the small-move rule never fires on the
// wide bracket, and with NaN values no test ever does; both stop after 400
// steps (3 + 400 evaluations) and return the last point.
TEST(RTFLSP, StopsAfter400Steps) {
    int32_t evaluations = 0;
    const SupportFunction F = [&evaluations](float x) {
        ++evaluations;
        return (x - 5.0) * (x - 5.0);
    };
    const float r = RTFLSP(F, 5.0f, 5.0f, 100.0f, 0.0f);
    EXPECT_EQ(evaluations, 403);
    EXPECT_NEAR(r, 5.0 + std::sqrt(static_cast<double>(1.92f)), 2.9e-4);

    evaluations = 0;
    const SupportFunction nan = [&evaluations](float) {
        ++evaluations;
        return std::numeric_limits<double>::quiet_NaN();
    };
    EXPECT_TRUE(std::isnan(RTFLSP(nan, 5.0f, 5.0f, 100.0f, kTol1)));
    EXPECT_EQ(evaluations, 403);
}

}  // namespace
}  // namespace ortolan
