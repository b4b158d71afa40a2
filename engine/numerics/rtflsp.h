#pragma once

#include "engine/numerics/localm.h"

namespace ortolan {

// RTFLSP: a root in [X1, X2] of g(x) = F(XMIN) + 1.92 - F(x), the point where
// the support F has risen by 1.92 (half the 95 percent point of chi-square
// with 1 degree of freedom) above its value at XMIN: an end of the profile
// likelihood interval.
//
// Method: false position (regula falsi), as in Press et al., Numerical
// Recipes, section 9.2: the secant through the two bracketing points, keeping
// the bracket. It stops when g is 0 at the new point or when the end it
// replaced moved by less than TOL, and gives up after 400 steps, returning the
// last point. Returns -1.0 when g(X1) and g(X2) have the same strict sign.
//
// Precision: working values are 32-bit reals; each value of F is stored into
// a 32-bit real as soon as it is returned, and g is formed from those.
float RTFLSP(const SupportFunction& F, float XMIN, float X1, float X2, float TOL);

}  // namespace ortolan
