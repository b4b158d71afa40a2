#pragma once

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// REMOVL's listing block from its Estimate: the heading with M(j) and u(j),
// then the line of a fit that stopped, or p-hat, c-hat (or the line saying
// there are no recaptures), the debug lines (with `debug`), the estimate
// lines with both intervals and the bar chart of u(j).
void writeZippin(ResultWriter& out, const Title& title, const Stats& s, const Estimate& e, bool debug);

}  // namespace ortolan
