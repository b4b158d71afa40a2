#pragma once

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/estimators/mtb/mtb_work.h"

namespace ortolan {

// PRNT: the M(tb) report at the final fit: the data, the estimates of
// p(1..t), theta and N with standard errors, coefficients of variation and
// 95 percent intervals (p on the logit scale, theta log-normal, N by the
// log-normal interval of the animals never caught, N - M(t+1)), and the
// matrix of sampling correlations. It rewrites the work area: PAR(t+2) = N, and
// COVMAT (the inverse full information) becomes standard errors on the
// diagonal and correlations off it. TITLE is not printed. 64-bit reals.
void PRNT(MtbWork& w, ResultWriter& out, const Title& title);

}  // namespace ortolan
