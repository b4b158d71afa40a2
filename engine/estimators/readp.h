#pragma once

#include <optional>

#include "engine/estimators/estimate.h"

namespace ortolan {

struct Engine;

// Task "read population": the estimator named on the card is run on summary
// counts given on the cards that follow (its minimal sufficient statistics)
// instead of capture histories. Only the first estimator named, in the
// order of the codes, is served; there is no reader for M(th). Returns the
// estimator's Estimate, nothing when no estimator ran.
std::optional<Estimate> READP(Engine& engine);

}  // namespace ortolan
