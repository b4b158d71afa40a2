#pragma once

#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// The fit of REMOVL (see removl.h) without printing: Zippin's failure
// criterion, N-hat, SE, the log-normal and profile intervals, p-hat, c-hat
// and the support at the minimum and the profile ends (ZippinDetails), and
// the profile curve when `profileCurve`.
Estimate fitZippin(const Stats& s, float TOL1, float TOL2, bool profileCurve);

}  // namespace ortolan
