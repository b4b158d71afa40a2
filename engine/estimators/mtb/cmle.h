#pragma once

#include "engine/estimators/mtb/mtb_trace.h"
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
// Lines go to `trace` as the fit meets them: the iteration report, the
// warnings and the failure messages (printed in the first fit of a search,
// MLFST, as MtbTrace decides), and INVERT's own records.
void CMLE(MtbWork& w, MtbTrace& trace);

}  // namespace ortolan
