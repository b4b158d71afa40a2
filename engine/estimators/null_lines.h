#pragma once

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// NULL_'s listing block from its Estimate: the heading and the data, then
// the error line of a fit that stopped, or p-hat, the debug lines (with
// `debug`) and the estimate lines with both intervals.
void writeNull(ResultWriter& out, const Title& title, const Stats& s, const Estimate& e, bool debug);

}  // namespace ortolan
