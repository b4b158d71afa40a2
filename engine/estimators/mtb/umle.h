#pragma once

#include <cstdint>

#include "engine/estimators/estimate_details.h"
#include "engine/estimators/mtb/mtb_trace.h"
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
// What it finds: how the search ended, the profile bounds it found (none
// after a failed search, and no upper bound within 20 NK) and FXLL at every
// trial N of the search and of the upper bound's search, as MtbSearch. What
// it leaves: XN (the estimate, or the last trial N after a failure), PAR, C,
// XLL of the fit at XN, COVMAT the inverse full information (FINFO) and
// SENHAT.
//
// The final fit at the estimate starts from the parameters the search fitted
// at that N (a copy kept as the search passes), not from those of the last
// upper-bound fit: from there the fit often fails to converge in 25
// iterations and would report parameters of no fit at all.
//
// Lines go to `trace` as the search meets them: the search table, the
// lower-bound rows and the upper-bound " new" rows, the failure messages and
// the "MLE found" lines, and what the fits write.
//
// Work: the upper bound is looked for over at most 19 NK + 1 fits, as many
// as the rule needs. Each fit costs at most 25 iterations of up to 11 matrix
// inversions, so in the worst case the search could take about a minute.
// It therefore stops once its fits have made w.UPPER_SEARCH_BUDGET matrix
// inversions (by default MTB_UPPER_SEARCH_INVERSION_BUDGET, 200 000) without
// finding the bound: no upper bound, and (while PRINT) the line " The search for
// the upper profile bound was stopped at N = " N (I8) " after " budget (I7)
// " matrix inversions.". A search whose fits converge needs about 3
// inversions per fit, some 57 000 at most (NK = 1000), so the budget only
// cuts short searches whose fits fail one after another.
MtbSearch UMLE(MtbWork& w, MtbTrace& trace);

}  // namespace ortolan
