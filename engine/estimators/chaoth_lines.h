#pragma once

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// CHAOTH's listing block from its Estimate: the heading, the data and the
// capture frequencies f(i), then the line saying why there is no estimate,
// or the table of the three coverage estimates (and that line when the
// third coverage is zero), p-hat(j) and the estimate lines with the
// log-normal interval.
void writeChaoTh(ResultWriter& out, const Title& title, const Stats& s, const Estimate& e);

}  // namespace ortolan
