#pragma once

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/estimators/mtb/mtb_work.h"

namespace ortolan {

// TEST_ (TEST, with a trailing underscore because the test framework
// defines a macro of that name): the goodness-of-fit test of the fitted M(tb) model: expected first
// captures Eu(i), marked animals EM(i) and recaptures Em(i) = c(i) EM(i)
// at the final N, p and c; a Pearson chi-square over the 2t - 1 cells
// (recaptures on occasions 2..t, first captures on 1..t) with t - 3 degrees
// of freedom; and, when the end cells are sparse (expected 2 or less), the
// test again with the end cells pooled inwards; the significance level is
// chiSquareTail's (1 for a statistic of zero or below). 64-bit reals; the
// statistic is handed to it as a 32-bit real.
void TEST_(const MtbWork& w, ResultWriter& out, const Title& title);

}  // namespace ortolan
