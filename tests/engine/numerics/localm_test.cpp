#include "engine/numerics/localm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// The estimators' tolerances: TOL1 = 2^-20 relative, TOL2 = 1.0E-7 absolute.
constexpr float kEps = 0x1p-20f;
constexpr float kTol = 1.0e-7f;

float tol1At(float x) { return kEps * std::fabs(x) + kTol; }

// Functions with a known minimiser on [a, b], evaluated in 64 bits. All take
// the value 0 at the minimum, so that their 32-bit values tell points apart
// far below the tolerance; the stopping rule then leaves x within 2 tol1 of
// both ends of a bracket that holds the minimiser (Brent 1973, chapter 5).
// Each step costs one evaluation after the first, and these need well under
// 200 steps.
TEST(LOCALM, KnownMinima) {
    struct Case {
        std::string name;
        SupportFunction f;
        float a, b;
        double xmin;
    };
    const Case cases[] = {
        {"(x-3)^2", [](float x) { return (x - 3.0) * (x - 3.0); }, 0.0f, 10.0f, 3.0},
        {"(x+2)^2", [](float x) { return (x + 2.0) * (x + 2.0); }, -10.0f, 5.0f, -2.0},
        {"(e^x-2)^2",
         [](float x) {
             const double ex = std::exp(static_cast<double>(x));
             return (ex - 2.0) * (ex - 2.0);
         },
         0.0f, 3.0f, std::log(2.0)},
        {"1-sin x", [](float x) { return 1.0 - std::sin(static_cast<double>(x)); }, 0.0f, 3.0f, std::numbers::pi / 2.0},
        {"|x-1.5| (no parabola fits)", [](float x) { return std::fabs(x - 1.5); }, 0.0f, 4.0f, 1.5},
        {"(x-7)^4 (flat)", [](float x) { return std::pow(x - 7.0, 4); }, 0.0f, 20.0f, 7.0},
        {"(x-1)^2 on [2,5]: minimum at an end", [](float x) { return (x - 1.0) * (x - 1.0); }, 2.0f, 5.0f, 2.0},
        {"(x-1000)^2 on [30,20000]", [](float x) { return (x - 1000.0) * (x - 1000.0); }, 30.0f, 20000.0f, 1000.0},
    };
    for (const Case& c : cases) {
        int32_t evaluations = 0;
        const SupportFunction counted = [&](float x) {
            ++evaluations;
            return c.f(x);
        };
        const LocalMinimum m = LOCALM(c.a, c.b, kEps, kTol, counted);
        EXPECT_TRUE(m.converged) << c.name;
        EXPECT_NEAR(m.x, c.xmin, 2.0 * tol1At(m.x)) << c.name;
        EXPECT_EQ(m.fx, static_cast<float>(c.f(m.x))) << c.name;
        EXPECT_EQ(evaluations, m.iterations + 1) << c.name;
        EXPECT_LT(m.iterations, 200) << c.name;
    }
}

// A support function as the estimators use it: the negative log-likelihood
// of M(o) for t occasions, n. captures and M animals,
//   -[lnG(N+1) - lnG(N-M+1) + n. ln p + (tN - n.) ln(1-p)],  p = n./(tN),
// here with the C library's lgamma. Its minimiser is found independently by
// brute force on a grid of step 1E-3 in 64 bits. Near the minimum the 32-bit
// value is flat, so LOCALM can only be asked to land where F agrees in 32
// bits with its minimum: the test measures that plateau on the grid (points
// whose 32-bit F is within one 32-bit unit of the least) and allows it plus
// 2 tol1.
TEST(LOCALM, SupportFunctionMinimumMatchesBruteForce) {
    struct Data {
        int32_t t;
        double ndot;
        double M;
        float upper;
    };
    const Data data[] = {{5, 60.0, 30.0, 300.0f}, {3, 20.0, 15.0, 1500.0f}, {10, 212.0, 80.0, 800.0f}};
    for (const Data& d : data) {
        const SupportFunction F = [d](float Nf) {
            const double N = Nf;
            const double p = d.ndot / (d.t * N);
            return -(std::lgamma(N + 1.0) - std::lgamma(N - d.M + 1.0) + d.ndot * std::log(p) +
                     (d.t * N - d.ndot) * std::log(1.0 - p));
        };
        const auto F64 = [d](double N) {
            const double p = d.ndot / (d.t * N);
            return -(std::lgamma(N + 1.0) - std::lgamma(N - d.M + 1.0) + d.ndot * std::log(p) +
                     (d.t * N - d.ndot) * std::log(1.0 - p));
        };
        const double step = 1e-3;
        const int64_t count = static_cast<int64_t>((d.upper - d.M) / step);
        double best = d.M + step;
        double fbest = F64(best);
        for (int64_t i = 1; i <= count; ++i) {
            const double N = d.M + step * static_cast<double>(i);
            const double fN = F64(N);
            if (fN < fbest) {
                best = N;
                fbest = fN;
            }
        }
        const float flat = std::nextafter(static_cast<float>(fbest), INFINITY);
        double lo = best, hi = best;
        while (static_cast<float>(F64(lo - step)) <= flat) lo -= step;
        while (static_cast<float>(F64(hi + step)) <= flat) hi += step;
        const double plateau = std::max(best - lo, hi - best) + step;

        const LocalMinimum m = LOCALM(static_cast<float>(d.M), d.upper, kEps, kTol, F);
        const std::string label = "t = " + std::to_string(d.t) + ", n. = " + std::to_string(d.ndot) +
                                  ", M = " + std::to_string(d.M) + ", grid minimum at " + std::to_string(best);
        EXPECT_TRUE(m.converged) << label;
        EXPECT_NEAR(m.x, best, plateau + 2.0 * tol1At(m.x)) << label;
        EXPECT_LE(m.fx, flat) << label;
        // The plateau stays well inside the +-0.1 in N known for these fits.
        EXPECT_LT(plateau, 0.1) << label;
    }
}

// A value that is not a number is never a decrease, but the bracket still
// shrinks: a function that is NaN everywhere ends the search with NaN
// reported, and NaN on part of the interval (as a support function below M)
// does not keep the search from the minimum in the rest.
TEST(LOCALM, NaNValuesDoNotHang) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const LocalMinimum all = LOCALM(0.0f, 10.0f, kEps, kTol, [nan](float) { return nan; });
    EXPECT_TRUE(all.converged);
    EXPECT_TRUE(std::isnan(all.fx));
    EXPECT_LT(all.iterations, LOCALM_MAX_ITERATIONS);

    const SupportFunction partial = [nan](float x) { return x < 2.0f ? nan : (x - 3.0) * (x - 3.0); };
    const LocalMinimum part = LOCALM(0.0f, 10.0f, kEps, kTol, partial);
    EXPECT_TRUE(part.converged);
    EXPECT_NEAR(part.x, 3.0, 2.0 * tol1At(part.x));
}

// A stopping rule that can never be met (a bracket end that is not a number,
// so that x is not a number either) runs into the iteration bound and says so.
TEST(LOCALM, IterationBoundReportsNotConverged) {
    int32_t evaluations = 0;
    const SupportFunction f = [&evaluations](float x) {
        ++evaluations;
        return static_cast<double>(x) * x;
    };
    const LocalMinimum m = LOCALM(std::numeric_limits<float>::quiet_NaN(), 1.0f, kEps, kTol, f);
    EXPECT_FALSE(m.converged);
    EXPECT_EQ(m.iterations, LOCALM_MAX_ITERATIONS);
    EXPECT_EQ(evaluations, LOCALM_MAX_ITERATIONS + 1);
}

}  // namespace
}  // namespace ortolan
