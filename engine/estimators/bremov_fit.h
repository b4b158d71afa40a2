#pragma once

#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// The fits of BREMOV's generalized removal models k = 1..t-2 and the choice
// among them (see bremov.h): each model's row (GeneralRemovalDetails), and the
// estimate, SE, log-normal and profile intervals of the model kept, with its
// profile curve when `profileCurve`. TOL1 and TOL2 are the minimiser's and
// the root finder's tolerances. Prints nothing.
Estimate fitGeneralRemoval(const Stats& s, float TOL1, float TOL2, bool profileCurve);

}  // namespace ortolan
