#pragma once

#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// The estimate of CHAOH (see chaoh.h) without printing: N-hat, SE, the
// log-normal interval and the average probability of capture
// (ChaoDetails).
Estimate fitChaoH(const Stats& s, float TOL1);

}  // namespace ortolan
