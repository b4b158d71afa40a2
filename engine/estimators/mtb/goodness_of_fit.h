#pragma once

#include "engine/estimators/estimate_details.h"
#include "engine/estimators/mtb/mtb_work.h"

namespace ortolan {

// The goodness-of-fit test of the fitted M(tb) model: expected first
// captures Eu(i), marked animals EM(i) and recaptures Em(i) = c(i) EM(i)
// at the final N, p and c; a Pearson chi-square over the 2t - 1 cells
// (recaptures on occasions 2..t, first captures on 1..t) with t - 3 degrees
// of freedom, an expected value of 1.0E-05 or less dividing as 1.0E-06;
// and, when the end cells are sparse (their expected values summed from
// either end do not exceed 2), the test again with the end cells pooled
// inwards. The significance level is chiSquareTail's of the statistic
// rounded to 32 bits. 64-bit reals.
MtbGoodnessOfFit goodnessOfFit(const MtbWork& w);

}  // namespace ortolan
