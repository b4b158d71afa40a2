#pragma once

#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// The estimate of POLLOT (see pollot.h) without printing: N-hat, SE and the
// log-normal interval, the first captures u(j) and whether none were new
// on the last occasion (PollockOttoDetails, with that note).
Estimate fitPollockOtto(const Stats& s, float TOL1);

}  // namespace ortolan
