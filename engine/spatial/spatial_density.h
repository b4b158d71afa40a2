#pragma once

// A spatial density analysis from its settings to its result value: the
// files read, the mask built or read, the model fitted. The listing writer
// (spatial_lines.h) and the JSON fragment (spatial_json.h) are made from the
// value this returns.

#include <cstdint>

#include "engine/core/stop_request.h"
#include "engine/core/worker_pool.h"
#include "engine/spatial/spatial_fit.h"
#include "engine/spatial/spatial_settings.h"

namespace ortolan {

struct SpatialDensity {
    SpatialSettings settings;
    int32_t animals = 0, detections = 0, traps = 0, occasions = 0;
    int32_t maskPoints = 0;
    double spacing = 0.0;   // metres
    double maskArea = 0.0;  // hectares
    SpatialFit fit;
};

// Errors in the files or in what they hold are SpatialDataError; a stop
// request ends the fit with Stopped.
SpatialDensity runSpatialDensity(const SpatialSettings& settings, WorkerPool& pool, const StopRequest* stop);

}  // namespace ortolan
