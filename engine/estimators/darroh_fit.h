#pragma once

#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// The fit of DARROH (see darroh.h) without printing: N-hat, SE, the
// log-normal and profile intervals (both from the unrounded N-hat c),
// p-hat(j) and the support at the minimum and the profile ends
// (DarrochDetails), and the profile curve when `profileCurve`.
Estimate fitDarroch(const Stats& s, float TOL1, float TOL2, bool profileCurve);

}  // namespace ortolan
