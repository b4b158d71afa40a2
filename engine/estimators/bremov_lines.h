#pragma once

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// BREMOV's listing block from its Estimate: the heading, the data, the table
// of models with its page breaks (a new page with the heading and the table
// heading once the table has reached 55 lines, counted as BREMOV counts
// them), the estimate lines of the model kept (0 and intervals at M(t+1)
// when none was) and the bar chart of u(j), on a new page when fewer than 30
// lines are left.
void writeGeneralRemoval(ResultWriter& out, const Title& title, const Stats& s, const Estimate& e);

}  // namespace ortolan
