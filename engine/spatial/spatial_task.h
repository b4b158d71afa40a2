#pragma once

#include <optional>

#include "engine/spatial/spatial_density.h"

namespace ortolan {

struct Engine;

// Task "spatial density": spatially explicit capture-recapture density
// from the trap, capture and mask files the card names (spatial_settings.h),
// fitted on the session's workers (jobs=N; one per processor when not
// given), with its listing section on the result stream.
//
// A card whose settings cannot be used, or a mask of the default rule that
// holds no point, gets message 4 with a line saying why, and the task ends
// without a result; the run goes on. A file that cannot be opened, or a
// record of one that cannot be used, ends the run with the reason in the
// listing, as the other capture-data readers do.
std::optional<SpatialDensity> spatialDensityTask(Engine& engine);

}  // namespace ortolan
