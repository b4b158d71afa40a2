#pragma once

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// DARROH's listing block from its Estimate: the heading with n(j), then the
// error line of a fit that stopped, or p-hat(j), the debug lines (with
// `debug`), the estimate lines, the profile line and the bar chart of n(j).
void writeDarroch(ResultWriter& out, const Title& title, const Stats& s, const Estimate& e, bool debug);

}  // namespace ortolan
