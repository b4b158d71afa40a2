#pragma once

#include <nlohmann/json.hpp>

#include "engine/estimators/estimate_details.h"

namespace ortolan {

// The intermediate results of an estimator's method, as its listing block
// shows them (null for an estimator without details).
nlohmann::ordered_json estimateDetails(const EstimateDetails& details);

}  // namespace ortolan
