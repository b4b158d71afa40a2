#pragma once

#include <cstdint>
#include <functional>

namespace ortolan {

// A support function: the negative log-likelihood of the data at population
// size N, N given as a 32-bit real, the value a 64-bit real.
using SupportFunction = std::function<double(float)>;

// What LOCALM reached: the minimising point, the 32-bit value there, the
// number of steps taken (one function evaluation each, after the first) and
// whether the stopping rule was met within LOCALM_MAX_ITERATIONS steps.
struct LocalMinimum {
    float x;
    float fx;
    int32_t iterations;
    bool converged;
};

// A guard against a stopping rule that can never be met (a bound that is not
// a number, tolerances below the 32-bit resolution of x). Likelihood fits stop
// after well under a hundred steps.
constexpr int32_t LOCALM_MAX_ITERATIONS = 10000;

// LOCALM: minimum of F on [A, B] by golden-section search with successive
// parabolic interpolation (R. P. Brent, Algorithms for Minimization without
// Derivatives, 1973, chapter 5, procedure localmin). The first point is the
// golden-section point A + 0.381966 (B - A); the search stops when x lies
// within 2 tol1 of both ends of the bracket, tol1 = EPS |x| + TOL.
//
// Precision: all working values are 32-bit reals; each value of F is stored
// into a 32-bit real as soon as it is returned, so that a flat minimum is
// located only to within the width where F agrees in 32 bits.
//
// A value of F that is not a number never counts as a decrease; the bracket
// still shrinks, so the search ends. Reaching LOCALM_MAX_ITERATIONS gives
// converged = false with the best point found; the caller reports it.
LocalMinimum LOCALM(float A, float B, float EPS, float TOL, const SupportFunction& F);

}  // namespace ortolan
