#include "engine/estimators/intervals.h"

namespace ortolan {

Interval profileInterval(ProfileLimits limits) {
    const IntervalBounds b = profileBounds(limits);
    return {Bound::at(b.lower), upperEnd(limits) ? Bound::at(b.upper) : Bound::missing()};
}

}  // namespace ortolan
