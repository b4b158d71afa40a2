#pragma once

#include "engine/estimators/estimate.h"
#include "engine/likelihood/lognormal_interval.h"
#include "engine/likelihood/profile_interval.h"

namespace ortolan {

// The interval states of an Estimate from what the interval routines found.

// Both bounds found.
constexpr Interval foundInterval(IntervalBounds b) { return Interval::between(b.lower, b.upper); }

// A profile likelihood interval from the ends RTFLSP found (the lower end
// already replaced by M(t+1) where it found no sign change): the upper bound
// is not found where RTFLSP could not bracket it.
Interval profileInterval(ProfileLimits limits);

}  // namespace ortolan
