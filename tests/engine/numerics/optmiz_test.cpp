#include "engine/numerics/optmiz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

namespace ortolan {
namespace {

// One run of OPTMIZ with arrays of the documented sizes, counting the calls
// of the objective on its own.
struct Outcome {
    std::vector<double> x;
    double fv = 0.0;
    int32_t ierr = -1;
    double evaluations = -1.0;  // WK(2)
    double digits = -1.0;       // WK(3)
    int64_t calls = 0;
    bool central_seen = false;  // two successive calls at x + h e(i), x - h e(i)
};

Outcome run_optmiz(const std::function<double(const double*)>& f, std::vector<double> x0, int32_t ndig, int32_t maxev) {
    const int32_t n = static_cast<int32_t>(x0.size());
    Outcome run;
    run.x = std::move(x0);
    std::vector<double> hf(static_cast<std::size_t>(n * (n + 1) / 2));
    std::vector<double> gr(static_cast<std::size_t>(n));
    std::vector<double> wk(static_cast<std::size_t>(std::max(3 * n, 3)));
    std::vector<double> last(static_cast<std::size_t>(n), std::numeric_limits<double>::quiet_NaN());
    const OptmizFunction func = [&](int32_t nn, const double* xt, double& ft) {
        EXPECT_EQ(nn, n);
        ++run.calls;
        // With N >= 2 a central difference shows as a call that differs from
        // the one before in a single coordinate, moved down (a forward
        // gradient moves two coordinates from call to call, a search trial
        // all of them). With N = 1 every call would look like that.
        int32_t changed = 0;
        bool down = false;
        for (int32_t i = 0; i < n; ++i) {
            if (xt[i] != last[i]) {
                ++changed;
                down = xt[i] < last[i];
            }
            last[i] = xt[i];
        }
        if (changed == 1 && down) {
            run.central_seen = true;
        }
        ft = f(xt);
    };
    OPTMIZ(func, n, ndig, maxev, 0, run.x, hf, gr, run.fv, wk, run.ierr);
    run.evaluations = wk[1];
    run.digits = wk[2];
    return run;
}

// Bookkeeping every run must satisfy: WK(2) is the number of calls; the
// count passes MAXEV by at most one central-difference gradient (2N), or is
// 1 + N when MAXEV does not cover the start value and the first gradient;
// FV is the value at X; IERR = 0 means r <= 10^-NDIG, so WK(3) >= NDIG
// (up to the 2^-36 floor).
void expect_consistent(const Outcome& run, const std::function<double(const double*)>& f, int32_t ndig, int32_t maxev) {
    const int64_t n = static_cast<int64_t>(run.x.size());
    EXPECT_EQ(run.evaluations, static_cast<double>(run.calls));
    EXPECT_LE(run.calls, std::max<int64_t>(maxev, 1 + n) + 2 * n);
    if (run.ierr == OPTMIZ_MAXEV) {
        EXPECT_GE(run.calls, maxev);
    }
    EXPECT_EQ(run.fv, f(run.x.data()));
    if (run.ierr == OPTMIZ_CONVERGED) {
        EXPECT_GE(run.digits, std::min(ndig, 10) - 1e-9);
    }
    // The first stop with forward differences only switches to central ones.
    if (n >= 2 && (run.ierr == OPTMIZ_CONVERGED || run.ierr == OPTMIZ_NO_PROGRESS)) {
        EXPECT_TRUE(run.central_seen);
    }
}

// f = (x1 - 1)^2 + 10 (x2 + 2)^2 + (x1 - 1)(x2 + 2) + 3: Hessian [2 1; 1 20],
// positive definite, so the minimum is at (1, -2) with value 3 (by hand).
double quadratic(const double* x) {
    const double a = x[0] - 1.0;
    const double b = x[1] + 2.0;
    return a * a + 10.0 * b * b + a * b + 3.0;
}

// Rosenbrock's function, minimum 0 at (1, 1).
double rosenbrock(const double* x) {
    const double a = x[1] - x[0] * x[0];
    const double b = 1.0 - x[0];
    return 100.0 * a * a + b * b;
}

TEST(OPTMIZ, MinimisesAQuadraticFromSeveralStarts) {
    const std::vector<std::vector<double>> starts = {{0, 0}, {10, 10}, {-5, 3}, {1, -2.5}, {1e3, -1e3}};
    for (const auto& x0 : starts) {
        SCOPED_TRACE(testing::Message() << "start (" << x0[0] << ", " << x0[1] << ")");
        const Outcome run = run_optmiz(quadratic, x0, 6, 500);
        expect_consistent(run, quadratic, 6, 500);
        EXPECT_EQ(run.ierr, OPTMIZ_CONVERGED);
        EXPECT_NEAR(run.x[0], 1.0, 1e-5);
        EXPECT_NEAR(run.x[1], -2.0, 1e-5);
        EXPECT_NEAR(run.fv, 3.0, 1e-9);
    }
}

TEST(OPTMIZ, MinimisesRosenbrocksFunctionFromSeveralStarts) {
    const std::vector<std::vector<double>> starts = {{-1.2, 1}, {0, 0}, {2, 2}, {-1.5, 2}, {1.5, -1}};
    for (const int32_t ndig : {4, 6}) {
        for (const auto& x0 : starts) {
            SCOPED_TRACE(testing::Message() << "NDIG " << ndig << ", start (" << x0[0] << ", " << x0[1] << ")");
            const Outcome run = run_optmiz(rosenbrock, x0, ndig, 1000);
            expect_consistent(run, rosenbrock, ndig, 1000);
            EXPECT_EQ(run.ierr, OPTMIZ_CONVERGED);
            const double tol = ndig == 4 ? 1e-3 : 1e-5;
            EXPECT_NEAR(run.x[0], 1.0, tol);
            EXPECT_NEAR(run.x[1], 1.0, 2.0 * tol);
        }
    }
}

// A constant has a zero gradient: the first step control finds r = 0 and
// stops, which with forward differences (1 + N calls so far) only switches
// to central ones (2N calls more); the second stop ends the run, IERR = 0,
// X unchanged, WK(3) = -log10(2^-36) = 36 log10 2.
TEST(OPTMIZ, ConstantFunctionStopsTwiceSwitchingToCentralDifferences) {
    for (const int32_t n : {1, 2, 5}) {
        SCOPED_TRACE(testing::Message() << "N = " << n);
        const std::vector<double> x0(static_cast<std::size_t>(n), 0.25);
        const auto f = [](const double*) { return 7.0; };
        const Outcome run = run_optmiz(f, x0, 5, 100);
        expect_consistent(run, f, 5, 100);
        EXPECT_EQ(run.ierr, OPTMIZ_CONVERGED);
        EXPECT_EQ(run.calls, 1 + 3 * n);
        EXPECT_EQ(run.x, x0);
        EXPECT_EQ(run.fv, 7.0);
        EXPECT_NEAR(run.digits, 36.0 * std::log10(2.0), 1e-12);
    }
}

// f(x) = x is unbounded below. From x = 0: the forward gradient is exactly 1
// (h / h), p = -1, the first step is 1 (-2 dF / d = -2 is not positive), and
// every trial falls, so the search doubles forever: trial k (call k + 2) is
// at -2^(k-1). With MAXEV = 20 the last trial is k = 18, and the check before
// the next one ends the run: IERR = 131 inside the line search, at the best
// point so far, -2^17 = -131072 (all by hand).
TEST(OPTMIZ, MaxevDuringALineSearchEndsAtTheBestPoint) {
    const auto f = [](const double* x) { return x[0]; };
    const Outcome run = run_optmiz(f, {0.0}, 4, 20);
    expect_consistent(run, f, 4, 20);
    EXPECT_EQ(run.ierr, OPTMIZ_MAXEV);
    EXPECT_EQ(run.calls, 20);
    EXPECT_EQ(run.x[0], -131072.0);
    EXPECT_EQ(run.fv, -131072.0);
}

// f(x) = 5 (x - 1)^2 from x = 0 (f = 5): the forward gradient is 5h - 10, so
// p = 10 - 5h and the unit step overshoots to about x = 10 (f = 405, call 3);
// halving gives x = 5 (f = 80, call 4), and the parabola through the three
// values, t = 1 + 0.5 (5 - 405) / (405 + 5 - 160) = 0.2, puts the next trial
// at alpha = 0.1, x = 1 - h/2, the minimum (call 5), which is accepted; the
// search ends and the new forward gradient takes call 6. MAXEV = 3 and 4 stop
// the search before the halving and before the interpolated trial, with X
// still 0; MAXEV = 5 stops after the gradient, at x = 1 (all by hand).
TEST(OPTMIZ, MaxevDuringTheHalvingAndInterpolationOfASearch) {
    const auto f = [](const double* x) { return 5.0 * (x[0] - 1.0) * (x[0] - 1.0); };
    struct Case {
        int32_t maxev;
        int64_t calls;
        double x;
    };
    for (const Case& c : {Case{3, 3, 0.0}, Case{4, 4, 0.0}, Case{5, 6, 1.0}}) {
        SCOPED_TRACE(testing::Message() << "MAXEV = " << c.maxev);
        const Outcome run = run_optmiz(f, {0.0}, 4, c.maxev);
        expect_consistent(run, f, 4, c.maxev);
        EXPECT_EQ(run.ierr, OPTMIZ_MAXEV);
        EXPECT_EQ(run.calls, c.calls);
        EXPECT_NEAR(run.x[0], c.x, 1e-5);
    }
}

// Every budget from 0 to past convergence on Rosenbrock's function. The
// runs follow one path and differ only in where MAXEV cuts it (during a
// line search or after a gradient), so the value reached can only fall as
// the budget grows, and X is always the best accepted point (FV = f(X)).
// With MAXEV <= N + 1 only the start value and the first gradient are
// computed (N + 1 calls), X stays at the start and no step gives r, so
// WK(3) = 0.
TEST(OPTMIZ, EveryBudgetEndsWithIerr131AtTheBestPointSoFar) {
    const std::vector<double> x0 = {-1.2, 1.0};
    const Outcome full = run_optmiz(rosenbrock, x0, 6, 1000);
    ASSERT_EQ(full.ierr, OPTMIZ_CONVERGED);
    double previous = rosenbrock(x0.data());
    for (int32_t maxev = 0; maxev < full.calls; ++maxev) {
        SCOPED_TRACE(testing::Message() << "MAXEV = " << maxev);
        const Outcome run = run_optmiz(rosenbrock, x0, 6, maxev);
        expect_consistent(run, rosenbrock, 6, maxev);
        ASSERT_EQ(run.ierr, OPTMIZ_MAXEV);
        EXPECT_LE(run.fv, previous);
        previous = run.fv;
        if (maxev <= 3) {
            EXPECT_EQ(run.calls, 3);
            EXPECT_EQ(run.x, x0);
            EXPECT_EQ(run.digits, 0.0);
        }
    }
    EXPECT_GE(previous, full.fv);
}

// Values that are not numbers. Everywhere NaN: the gradient and so the
// direction are NaN, which is no descent direction: IERR 130 at the first
// step control, again after the switch to central differences, 1 + 3N calls
// in all (by hand), and no digits claimed. NaN beyond x = 5 only (a domain
// the objective refuses): such trials count as no decrease and the minimum
// of (x - 4)^2 at 4 is still found.
TEST(OPTMIZ, ValuesThatAreNotNumbersAreNeverTakenForProgress) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    {
        const auto f = [nan](const double*) { return nan; };
        const Outcome run = run_optmiz(f, {1.0, 2.0}, 4, 300);
        EXPECT_EQ(run.ierr, OPTMIZ_NO_PROGRESS);
        EXPECT_EQ(run.calls, 1 + 3 * 2);
        EXPECT_EQ(run.evaluations, static_cast<double>(run.calls));
        EXPECT_EQ(run.digits, 0.0);
        EXPECT_EQ(run.x, (std::vector<double>{1.0, 2.0}));
    }
    {
        const auto f = [nan](const double* x) { return x[0] < 5.0 ? (x[0] - 4.0) * (x[0] - 4.0) : nan; };
        const Outcome run = run_optmiz(f, {0.0}, 6, 300);
        expect_consistent(run, f, 6, 300);
        EXPECT_EQ(run.ierr, OPTMIZ_CONVERGED);
        EXPECT_NEAR(run.x[0], 4.0, 1e-5);
    }
}

// Noise of 1e-12 (a hash of the bits of x) on (x - 1)^2 + 1: near x = 1 the
// difference quotients, with steps of about 4e-7, are dominated by noise of
// about 1e-6, so 10 digits cannot be had: the direction stays large against
// 10^-10 while no step along it gives a decrease. The run must end by itself
// well short of MAXEV, with 130, near x = 1 (|x - 1| of the order of the
// noise over the curvature, sqrt(1e-12)).
TEST(OPTMIZ, NoiseEndsWithIerr130) {
    const auto f = [](const double* x) {
        uint64_t bits = 0;
        std::memcpy(&bits, x, sizeof bits);
        bits ^= bits >> 33;
        bits *= 0xff51afd7ed558ccdULL;
        bits ^= bits >> 33;
        const double noise = static_cast<double>(bits >> 11) * 0x1p-53;  // [0, 1)
        return (x[0] - 1.0) * (x[0] - 1.0) + 1.0 + 1e-12 * noise;
    };
    for (const double x0 : {3.0, -2.7, 12.345}) {
        SCOPED_TRACE(testing::Message() << "start " << x0);
        const Outcome run = run_optmiz(f, {x0}, 10, 1000);
        expect_consistent(run, f, 10, 1000);
        EXPECT_EQ(run.ierr, OPTMIZ_NO_PROGRESS);
        EXPECT_LT(run.calls, 1000);
        EXPECT_NEAR(run.x[0], 1.0, 1e-5);
    }
}

TEST(OPTMIZ, NoVariablesAndBadArguments) {
    {
        const auto f = [](const double*) { return 2.5; };
        const Outcome run = run_optmiz(f, {}, 4, 300);
        EXPECT_EQ(run.ierr, OPTMIZ_CONVERGED);
        EXPECT_EQ(run.calls, 1);
        EXPECT_EQ(run.evaluations, 1.0);
        EXPECT_EQ(run.fv, 2.5);
    }
    const OptmizFunction func = [](int32_t, const double*, double& ft) { ft = 0.0; };
    std::vector<double> x(2), hf(3), gr(2), wk(6), short_wk(5);
    double fv = 0.0;
    int32_t ierr = 0;
    EXPECT_THROW(OPTMIZ(func, 2, 4, 300, 1, x, hf, gr, fv, wk, ierr), std::invalid_argument);
    EXPECT_THROW(OPTMIZ(func, 2, 4, 300, 0, x, hf, gr, fv, short_wk, ierr), std::invalid_argument);
    EXPECT_THROW(OPTMIZ(func, -1, 4, 300, 0, x, hf, gr, fv, wk, ierr), std::invalid_argument);
}

}  // namespace
}  // namespace ortolan
