#pragma once

#include "engine/estimators/estimate_details.h"
#include "engine/estimators/mtb/mtb_work.h"

namespace ortolan {

// The estimates of the final M(tb) fit, from the work area after the full
// information step: p(1..t), theta and N with standard errors (the square
// roots of |variance| on the diagonal of COVMAT), coefficients of variation
// and 95 percent intervals, and the matrix of sampling correlations. 64-bit
// reals; the factor 1.96 is the 32-bit value. COVMAT is not changed.
void mtbEstimates(const MtbWork& w, MtbDetails& d);

}  // namespace ortolan
