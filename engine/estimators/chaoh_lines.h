#pragma once

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// CHAOH's listing block from its Estimate: the heading and the data, the
// capture frequencies f(i) and z(i), the average probability of capture
// and the estimate lines with the log-normal interval.
void writeChaoH(ResultWriter& out, const Title& title, const Stats& s, const Estimate& e);

}  // namespace ortolan
