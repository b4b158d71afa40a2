/*
 * Lays out the closing estimate and interval lines of a listing block, and turns interval states
 * into the numbers those lines print.
 */
#include "engine/estimators/estimate_lines.h"

#include <string>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"

namespace ortolan {

namespace {

std::string bounds(IntervalBounds b) { return fmtI(b.lower, 10) + " to " + fmtI(b.upper, 10); }

}  // namespace

IntervalBounds shownBounds(const Interval& interval, int32_t whenNotComputed) {
    // Each end is decided alone: a lower bound found at 12 with an upper one not found gives 12
    // and -1.
    return {interval.lower.shown(whenNotComputed), interval.upper.shown(whenNotComputed)};
}

void writeEstimateLines(ResultWriter& out, float nhat, float se, IntervalBounds lognormal,
                        std::optional<IntervalBounds> profile) {
    for (int k = 0; k < 3; ++k) out.line("");
    out.line(" Population estimate is " + fmtI(truncateToInt(nhat), 10) + " with standard error " + fmtF(se, 10, 4));
    out.line("");
    out.line(" Approximate 95 percent confidence interval " + bounds(lognormal));
    // Without a profile interval the empty line before it is dropped too.
    if (profile) {
        out.line("");
        out.line(" Profile likelihood interval  " + bounds(*profile));
    }
}

}  // namespace ortolan
