#pragma once

#include <nlohmann/json.hpp>

#include "engine/spatial/spatial_density.h"

namespace ortolan {

// The fields of a spatial density analysis in its task entry of the results
// document: the settings, the data, the estimates (D, g0, sigma, z, each
// {estimate, se, lower, upper, link}; z null but for hazard rate),
// log_likelihood, parameters, aicc, esa, profile_interval ({lower, upper},
// null when not asked for) and profile_curve ([{D, log_likelihood}], null
// when not asked for), mask {points, spacing, area_ha, and
// detection_probability: [{x, y, p}], p.(x) at each point}, converged,
// reason and warnings; then what the report draws: the traps [{id, x, y}],
// the animals [{id, captures: [{occasion, trap}]}] and the detection curve
// [{distance, g, lower, upper}]. Numbers are doubles; one that is not
// finite is null.
nlohmann::ordered_json spatialDensityFields(const SpatialDensity& result);

}  // namespace ortolan
