#pragma once

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// POLLOT's listing block from its Estimate: the heading, the rows of j,
// M(j) and u(j), the lines for no new animals on the last occasion, the
// estimate lines with the log-normal interval and the bar chart of u(j).
void writePollockOtto(ResultWriter& out, const Title& title, const Stats& s, const Estimate& e);

}  // namespace ortolan
