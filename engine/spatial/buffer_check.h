#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/spatial/spatial_likelihood.h"

namespace ortolan {

// Whether the mask reaches far enough from the traps for the fitted
// detection parameters: the chance of detection p.(x) at the mask's edge
// (its points farthest from the traps, within one spacing of the farthest)
// must not be above EDGE_SHARE of its greatest value on the mask. When it
// is, a warning that names the buffer which would do: the smallest, in steps
// of 10 m, at which p.(x) at that distance from the traps (looked at in 16
// directions from every trap) is at most that share.
std::optional<std::string> checkBuffer(const SpatialLikelihood& model, std::span<const double> link, double buffer);

}  // namespace ortolan
