#pragma once

#include <nlohmann/json.hpp>

#include "engine/spatial/spatial_density.h"

namespace ortolan {

// The fields of a spatial density analysis in its task entry of the results
// document: the settings, the data, the estimates (D, g0, sigma, z, each
// {estimate, se, lower, upper, link}; z null but for hazard rate),
// log_likelihood, parameters, aicc, esa, profile_interval ({lower, upper},
// null when not asked for), mask {points, spacing, area_ha}, converged,
// reason and warnings. Numbers are doubles; one that is not finite is null.
nlohmann::ordered_json spatialDensityFields(const SpatialDensity& result);

}  // namespace ortolan
