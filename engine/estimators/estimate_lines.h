#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/result_writer.h"
#include "engine/estimators/estimate.h"
#include "engine/likelihood/lognormal_interval.h"

namespace ortolan {

// The closing lines of an estimator's block: three empty lines,
// " Population estimate is " N-hat (I10) " with standard error " SE (F10.4),
// an empty line, " Approximate 95 percent confidence interval " and the
// log-normal bounds (I10 " to " I10), and for the likelihood estimators an
// empty line and " Profile likelihood interval  " with the profile bounds.
void writeEstimateLines(ResultWriter& out, float nhat, float se, IntervalBounds lognormal,
                        std::optional<IntervalBounds> profile);

// The bounds an interval prints: found ones as they are, -1 for one not
// found, `whenNotComputed` for one not worked out.
IntervalBounds shownBounds(const Interval& interval, int32_t whenNotComputed);

}  // namespace ortolan
