#pragma once

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/estimators/estimate_details.h"

namespace ortolan {

// TEST_ (TEST, with a trailing underscore because the test framework
// defines a macro of that name): the goodness-of-fit test of the fitted
// M(tb) model from its values (goodnessOfFit), on a new page under TITLE:
// the expected values, the cell table and its total lines, the pooling
// advice, and the pooled test or the reason there is none.
void TEST_(ResultWriter& out, const Title& title, const MtbGoodnessOfFit& g);

}  // namespace ortolan
