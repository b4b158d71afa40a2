#pragma once

#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// The fit of NULL_ (see null_.h) without printing: N-hat, SE, the log-normal
// and profile intervals, p-hat and the support at the minimum and at the
// profile ends (NullDetails), and the profile curve when `profileCurve`.
Estimate fitNull(const Stats& s, float TOL1, float TOL2, bool profileCurve);

}  // namespace ortolan
