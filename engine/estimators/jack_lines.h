#pragma once

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// JACK's listing block from its Estimate: the heading with the capture
// frequencies, then the line for no animal or one animal, or the
// coefficients, the table of the orders, the interpolation's remark and
// average, the estimate lines and the bar chart of f(i).
void writeJackknife(ResultWriter& out, const Title& title, const Stats& s, const Estimate& e);

// The interpolation's remark (if any) and " Average p-hat = ".
void writeInterpolation(ResultWriter& out, const JackInterpolation& interpolation);

}  // namespace ortolan
