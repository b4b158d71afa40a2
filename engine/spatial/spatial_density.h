#pragma once

// A spatial density analysis from its settings to its result value: the
// data read (from the card's files, or given by the R package), the mask
// built or read, the model fitted, and what the report's figures draw. The
// listing writer (spatial_lines.h) and the JSON fragment (spatial_json.h)
// are made from the value this returns.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/stop_request.h"
#include "engine/core/worker_pool.h"
#include "engine/spatial/detection_curve.h"
#include "engine/spatial/spatial_fit.h"
#include "engine/spatial/spatial_settings.h"

namespace ortolan {

// The data of an analysis: the traps, the detections and the mask when
// one is given (else the default rule builds it from the traps).
struct SpatialInput {
    Traps traps;
    CaptureHistories captures;
    std::optional<Mask> mask;
};

// One animal's detections in order of occasion (of trap within one
// occasion, for proximity detectors).
struct AnimalCaptures {
    std::string id;
    std::vector<Detection> detections;
};

struct SpatialDensity {
    SpatialSettings settings;
    int32_t animals = 0, detections = 0, traps = 0, occasions = 0;
    int32_t maskPoints = 0;
    double spacing = 0.0;   // metres
    double maskArea = 0.0;  // hectares
    SpatialFit fit;
    // What the figures draw: the traps, each animal's captures, the mask
    // with p.(x) at each point at the estimates, and the detection function
    // with its pointwise interval.
    Traps trapLayout;
    std::vector<AnimalCaptures> captureTracks;
    Mask mask;
    std::vector<double> detected;  // p.(x), by mask point
    std::vector<DetectionCurvePoint> detectionCurve;
};

// The traps, captures and mask files the settings name. Errors: a file
// that cannot be read (SpatialFileError), or what it holds
// (SpatialDataError, naming the file, the record and the column).
SpatialInput readSpatialFiles(const SpatialSettings& settings);

// The analysis of the data. A mask of the default rule that holds no point
// is a SpatialDataError; a stop request ends the fit with Stopped.
SpatialDensity fitSpatialDensity(const SpatialSettings& settings, const SpatialInput& input, WorkerPool& pool,
                                 const StopRequest* stop);

// Both: the files read and the data analysed.
SpatialDensity runSpatialDensity(const SpatialSettings& settings, WorkerPool& pool, const StopRequest* stop);

}  // namespace ortolan
