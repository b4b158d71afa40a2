#pragma once

#include "engine/core/control.h"
#include "engine/core/listing.h"
#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/density/density_fit.h"
#include "engine/density/denwrk.h"

namespace ortolan {

// Where the density fit writes: its results on the result stream, the
// minimiser's message 17 in the listing, and the control block for TOL1.
struct DensityContext {
    ResultWriter& out;
    Listing& listing;
    const Control& io;
};

// DENSIT: joint estimate of density D and boundary-strip width W from two to
// four grids, by generalised least squares. Grid i of area A(i) and
// perimeter P(i) samples the effective area A + P W + pi W^2, so its naive
// density y(i) estimates D (1 + a(i) W + b(i) W^2), a = P/A, b = pi/A; the
// fit minimises (y - f)' V^-1 (y - f), V the covariance matrix of the y(i),
// with the quasi-Newton minimiser OPTMIZ (4 significant digits, at most 300
// evaluations of SUMSQ), and takes the covariance of (D, W) as the inverse of
// J' V^-1 J at the solution. The method is the Monograph's estimation of
// density from nested grids (its section on density).
//
// Prints the starting values, the fit, the estimates with standard errors
// and correlation, the test of W > 0 (z = W / SE(W) against the normal
// distribution), the covariance matrix at the estimate (covariances built
// from the grids), and, when the minimiser did not converge cleanly, its
// warning and the surface of the weighted sum of squares around the
// solution. A grid variance below 1.0E-7 stops the fit after the starting
// values. TITLE is printed under the heading.
//
// Reads the data of `w` (filled by DENEST or READD); leaves D0, W0 at the
// estimates (or at the surface's last trial point), FIT, PCOV and COV as the
// last evaluation made them, and PCOV, after the fit, as the covariance of
// the estimates unless the surface was evaluated. Returns what it found.
DensityFit DENSIT(DensityContext& ctx, DenWork& w, const Title& TITLE);

// The fit's pages from its result: the starting values, what the inversions
// met, the minimiser's results, the estimates, the final covariances and,
// when the minimiser did not converge cleanly, the surface. TITLE is
// printed under the heading.
void writeDensityFit(ResultWriter& out, const Title& TITLE, const DensityFit& fit);

}  // namespace ortolan
