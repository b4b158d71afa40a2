#pragma once

#include "engine/core/result_writer.h"
#include "engine/estimators/estimate_details.h"

namespace ortolan {

// PRNT: the M(tb) report of the final fit from its values (mtbEstimates):
// the data, the estimates of p(1..t), theta and N with standard errors,
// coefficients of variation and 95 percent intervals, and the matrix of
// sampling correlations (on a new page when t + 1 > 15).
void PRNT(ResultWriter& out, const MtbDetails& d);

}  // namespace ortolan
