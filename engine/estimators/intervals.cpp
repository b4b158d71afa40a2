/*
 * Converts the ends of a profile search into the interval an Estimate stores, and on request
 * traces the curve between those same ends.
 */
#include "engine/estimators/intervals.h"

#include "engine/likelihood/profile_curve.h"

namespace ortolan {

Interval profileInterval(ProfileLimits limits) {
    const IntervalBounds b = profileBounds(limits);
    // The lower end counts as found in each case; b.upper is used only when upperEnd reports an
    // end.
    return {Bound::at(b.lower), upperEnd(limits) ? Bound::at(b.upper) : Bound::missing()};
}

void setProfile(Estimate& e, const SupportFunction& F, float NHATC, float M, ProfileLimits limits, bool curve) {
    e.profile = profileInterval(limits);
    if (curve) e.profileCurve = traceProfile(F, NHATC, M, limits.lower, upperEnd(limits));
}

}  // namespace ortolan
