#pragma once

#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// The estimate of CHAOT (see chaot.h) without printing: N-hat, SE, the
// log-normal interval, the average probability of capture and p-hat(j)
// (ChaoDetails).
Estimate fitChaoT(const Stats& s, float TOL1);

}  // namespace ortolan
