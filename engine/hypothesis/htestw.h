#pragma once

#include "engine/data/occasion_list.h"
#include "engine/hypothesis/hypothesis_context.h"
#include "engine/hypothesis/model_selection.h"

namespace ortolan {

// HTESTW: the model-selection procedure of the Monograph (its section on
// model selection) on the statistics of the listed occasions (ctx.stats
// must have been worked out for `list`). Seven chi-square tests of the capture histories:
//  1. M(o) against M(h): the frequencies of capture against their binomial
//     expectations under the M(o) estimate;
//  2. M(o) against M(b): the probability of first capture under M(b)
//     against the recapture rate m./M.;
//  3. M(o) against M(t): a score test of equal capture probabilities under
//     the M(t) estimate;
//  4. goodness of fit of M(h): equal n(j) (with the table by frequency of
//     capture, z(r, j));
//  5. goodness of fit of M(b): first captures against their geometric
//     expectation (5a) and recaptures in proportion to the marked animals
//     (5b);
//  6. goodness of fit of M(t): the variance of the recaptures of each
//     cohort of first captures;
//  7. M(h) against M(bh): first captures of the animals caught r times
//     spread over the occasions as under random capture.
// Their probabilities of a larger value (0.5 for a test not performed) go to
// TSTPRB(1..7) and into the discriminant criteria of the eight models; the
// chosen model goes to MODSEL. An empty list or no recaptures stops the
// procedure with M(tbh) (MODSEL = 8), the error line written even while
// PRINT is false. Everything else is printed only while PRINT, the debug
// tables only while DEBUG as well.
//
// The M(o), M(b) and M(t) estimates of N minimise the support functions
// H000ML, H010ML and H001ML with LOCALM; a minimum at the upper end of the
// interval moves the interval on by M(t+1), at most MAX_WIDENINGS times (a
// warning line says so when that bound is reached).
//
// Returns what it found: the statistics, each test, the criteria and the
// choice (test 5's two parts and the rows by frequency of capture only while
// PRINT, as they are worked out only to be printed).
//
// Precision: 32-bit reals, as the tests are written; the support functions
// are 64-bit.
ModelSelection HTESTW(HypothesisContext& ctx, const OccasionList& list);

}  // namespace ortolan
