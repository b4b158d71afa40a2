#pragma once

#include "engine/core/result_writer.h"
#include "engine/spatial/spatial_density.h"

namespace ortolan {

// The listing section of a spatial density analysis, within 80 columns:
// the data and the mask, the estimates with their standard errors and
// intervals, the log-likelihood, K, AICc, the effective sampling area, the
// profile interval when asked for, and the warnings.
void writeSpatialDensity(const SpatialDensity& result, ResultWriter& out);

}  // namespace ortolan
