#pragma once

#include "engine/core/result_writer.h"
#include "engine/estimators/mtb/mtb_trace.h"
#include "engine/estimators/mtb/mtb_work.h"

namespace ortolan {

// COVMAT = INFMAT over the leading NPAR x NPAR block.
void copyInformation(MtbWork& w);

// INVERT on the leading NPAR block of COVMAT, in place, for a conditional
// fit (CMLE and MARQUA): counted in INVERSIONS, the measure of the
// upper-bound search's work, with INVERT's records written on `out`.
// Returns INVERT's ACC.
float invertCovmat(MtbWork& w, ResultWriter& out);

// UPDAT: the scoring step (Newton's step with the expected information),
// PAR = PAR + COVMAT SCORE, with COVMAT holding the inverse information.
// Each element of the step is summed in a 32-bit real (each product in
// 64 bits, the running sum rounded to 32 bits after each addition).
void UPDAT(MtbWork& w);

// MARQUA: a Levenberg-Marquardt step (Marquardt (1963), J. SIAM 11, 431-441)
// from OLDPAR along (INFMAT + lambda I)^-1 OLDSCR, used when a scoring step
// leaves the admissible region or lowers the log-likelihood. lambda starts at
// four times the mean diagonal of INFMAT (a 32-bit value) and is multiplied
// by four at each of at most 10 attempts; an attempt is accepted when its
// parameters are admissible and XLL > OLDXLL - 0.1. OK reports whether one
// was; PAR, C and XLL are those of the last attempt. Its lines go to
// `trace`: that it was entered, INVERT's records, and a warning for an
// inaccurate inversion. Arithmetic in 64-bit reals apart from lambda.
void MARQUA(MtbWork& w, MtbTrace& trace, bool& OK);

}  // namespace ortolan
