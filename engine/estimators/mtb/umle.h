#pragma once

#include <cstdint>

#include "engine/core/control.h"
#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/estimators/mtb/mtb_work.h"

namespace ortolan {

// UMLE: the search for the maximum-likelihood N of model M(tb), one animal
// at a time from N = M(t+1): at every trial N the conditional fit CMLE
// maximises the likelihood over p(1..t) and theta, and the full
// log-likelihood is FXLL(N) = XLL(N) + sum over N' = Mt+1..N of
// ln(N' / (N' - Mt)), i.e. XLL + ln(N!/(N - Mt)!) less ln(Mt!). The search
// stops at the first N (NK) where FXLL falls; the estimate is NK - 1. The
// profile likelihood interval: LOWER is the first trial N in Mt+1..NK whose
// FXLL is within 1.92 of FXLL(NK), or Mt; UPPER is the first N from NK
// upwards (at most 20 NK) whose FXLL lies 1.92 or more below FXLL(NK).
//
// What it leaves: XN (the estimate, or the last trial N after a failure), PAR,
// C, XLL of the fit at XN, COVMAT the inverse full information (FINFO) and
// SENHAT. LOWER and UPPER are -1 when not found (the search failed, or no
// upper bound within 20 NK).
//
// The final fit at the estimate starts from the parameters the search fitted
// at that N (a copy kept as the search passes), not from those of the last
// upper-bound fit: from there the fit often fails to converge in 25
// iterations and would report parameters of no fit at all.
//
// Lines, on `out`: the search debug table (PRINT and DEBUG), the lower-bound
// debug rows and the upper-bound " new" rows (PRINT and DEBUG; the upper-bound
// rows go to the listing), the failure messages and the "MLE found" lines
// (PRINT), and the report of PRNT and TEST (PRINT).
//
// Work: the upper bound is looked for over at most 19 NK + 1 fits, as many
// as the rule needs. Each fit costs at most 25 iterations of up to 11 matrix
// inversions, so in the worst case the search could take about a minute.
// It therefore stops once its fits have made w.UPPER_SEARCH_BUDGET matrix
// inversions (by default MTB_UPPER_SEARCH_INVERSION_BUDGET, 200 000) without
// finding the bound: UPPER = -1 and, while PRINT, the line " The search for
// the upper profile bound was stopped at N = " N (I8) " after " budget (I7)
// " matrix inversions.". A search whose fits converge needs about 3
// inversions per fit, some 57 000 at most (NK = 1000), so the budget only
// cuts short searches whose fits fail one after another.
void UMLE(MtbWork& w, const Control& io, ResultWriter& out, const Title& title, int32_t& LOWER, int32_t& UPPER);

}  // namespace ortolan
