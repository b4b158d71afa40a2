#pragma once

#include <cstdint>

#include "engine/core/result_writer.h"
#include "engine/density/denwrk.h"
#include "engine/numerics/invert.h"

namespace ortolan {

// SUMSQ: the objective of the density fit, the generalised least-squares
// criterion F = r' V^-1 r with r(i) = y(i) - f(i), f(i) = D Q(i),
// Q(i) = 1 + a(i) W + b(i) W^2, at the trial point X = (D, W) (N = 2). Also
// forms PCOV = J' V^-1 J, J the derivatives of f with respect to (D, W),
// the information matrix whose inverse is the covariance of the estimates.
//
// Negative trial values are folded to their absolute values (the model is
// even in W and D is a scale); the folded values are kept in D0 and W0. A
// strip width beyond 1000 trap intervals is answered at once with the
// penalty 1.0E15 (1 + |W|), so that the minimiser turns back.
//
// When the covariances come from the grids (DIRECT false), V is rebuilt for
// the trial strip width (UPDATE) and inverted in place in COV (INVERT), and
// what INVERT met is returned, with whether the inverse was not accurate or
// the matrix not symmetric and the trial point. When DIRECT is true COV
// already holds V^-1. F is capped at 4.0E30. 64-bit reals.
struct SumsqReport {
    InvertReport invert;
    bool inaccurate = false;
    double X1 = 0.0, X2 = 0.0;  // the trial point

    // Whether the listing has anything to show for the evaluation.
    bool worthWriting() const { return !invert.minv_rows.empty() || invert.dumped || inaccurate; }
};
SumsqReport SUMSQ(DenWork& w, int32_t N, const double* X, double& F);

// The records of a report: INVERT's own, then, when the inverse is not
// accurate, the warning with the trial point (G14.8 each).
void writeSumsqReport(ResultWriter& out, const SumsqReport& report, int32_t NGRID);

// Whether a strip width lies in the region SUMSQ answers with its penalty,
// beyond 1000 trap intervals.
bool beyondStripLimit(const DenWork& w, double W);

}  // namespace ortolan
