#include "engine/estimators/intervals.h"

namespace ortolan {

Interval profileInterval(ProfileLimits limits) {
    const IntervalBounds b = profileBounds(limits);
    return {Bound::at(b.lower), limits.upper == PROFILE_NOT_BRACKETED ? Bound::missing() : Bound::at(b.upper)};
}

}  // namespace ortolan
