#pragma once

#include "engine/estimators/estimate.h"
#include "engine/likelihood/lognormal_interval.h"
#include "engine/likelihood/profile_interval.h"
#include "engine/numerics/localm.h"

namespace ortolan {

// The interval states of an Estimate from what the interval routines found.

// Both bounds found.
constexpr Interval foundInterval(IntervalBounds b) { return Interval::between(b.lower, b.upper); }

// A profile likelihood interval from the ends RTFLSP found (the lower end
// already replaced by M(t+1) where it found no sign change): the upper bound
// is not found where RTFLSP could not bracket it.
Interval profileInterval(ProfileLimits limits);

// The profile likelihood interval of a likelihood estimator's Estimate from
// those ends, and with `curve` its profile curve (traceProfile of the
// support F about the minimiser NHATC, not below M(t+1)).
void setProfile(Estimate& e, const SupportFunction& F, float NHATC, float M, ProfileLimits limits, bool curve);

}  // namespace ortolan
