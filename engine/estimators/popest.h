#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/estimators/estimate.h"

namespace ortolan {

struct Engine;

// Task "population estimate": runs the estimators named on the card (by
// code, "all " or "appr") on the statistics of the capture data for the
// occasions of the card's "occasions=" list (all occasions by default), in
// the order of their codes.
//
// Returns the occasions used and the estimate of each estimator run, in
// that order; nothing when the task ran no estimator (no capture data, no
// estimator code).
struct PopulationEstimates {
    std::vector<int32_t> occasions;
    int32_t animals = 0;  // M(t+1): the distinct animals caught on those occasions
    std::vector<Estimate> estimates;
};
std::optional<PopulationEstimates> POPEST(Engine& engine);

}  // namespace ortolan
