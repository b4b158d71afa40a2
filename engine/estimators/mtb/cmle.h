#pragma once

#include "engine/core/control.h"
#include "engine/core/result_writer.h"
#include "engine/estimators/mtb/mtb_work.h"

namespace ortolan {

// CMLE: the conditional maximum-likelihood fit of p(1..t) and theta at
// N = XN, from the current PAR, by Fisher scoring (Newton steps with the
// expected information, CINFO) with a Marquardt step (MARQUA) in place of a
// scoring step that leaves the admissible region or lowers the
// log-likelihood by more than 0.001. Converged when no parameter changes by
// more than 5.0E-05 / sqrt(N) relative to |new| + |old|; at most 25
// iterations.
//
// What it reached: MLOK (converged or not); PAR, C and XLL at the last
// parameters; SCORE, INFMAT and COVMAT (the inverse information) of the last
// iteration. 64-bit reals.
//
// Lines: in the first fit of a search (MLFST) the iteration report while
// PRINT and DEBUG, and the failure messages and the zero-iteration caution
// while PRINT; the inaccurate-inversion warning of a scoring step in the first
// fit while PRINT; INVERT's own records always.
void CMLE(MtbWork& w, const Control& io, ResultWriter& out);

}  // namespace ortolan
