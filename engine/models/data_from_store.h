#pragma once

#include "engine/data/capture_store.h"
#include "engine/data/occasion_list.h"
#include "engine/models/model_data.h"

namespace ortolan {

// The data of the likelihood models from the capture store: each animal's
// history on the occasions of `list`, in the list's order (a cell not 0 is
// a capture), and every individual covariate the store holds, by its name.
// An animal caught on none of those occasions is no animal of the analysis:
// it is left out, with its covariate values.
ModelData modelDataFromStore(const CaptureStore& store, const OccasionList& list);

}  // namespace ortolan
