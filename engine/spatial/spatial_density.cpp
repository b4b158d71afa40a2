/*
 * Runs a density fit from settings to a result: reads the tables, settles the mask, fits the
 * likelihood, then derives the detection curve and the detected probability from the fitted
 * link-scale estimates. Reading is kept apart from fitting, so a caller that already holds the
 * data can enter at fitSpatialDensity. The result carries its own copies of the traps, tracks and
 * mask.
 */
#include "engine/spatial/spatial_density.h"

#include <algorithm>

#include "engine/spatial/csv_table.h"
#include "engine/spatial/spatial_data_error.h"

namespace ortolan {

namespace {

// Points of the detection curve, from 0 to the mask's reach.
constexpr int32_t CURVE_POINTS = 101;

// Tracks share the animals' numbering, so d.animal indexes them directly. The sort is stable:
// detections on the same occasion, possible with proximity detectors, keep their order in the
// table.
std::vector<AnimalCaptures> tracksOf(const CaptureHistories& captures) {
    std::vector<AnimalCaptures> tracks(captures.animals.size());
    for (size_t i = 0; i < tracks.size(); ++i) tracks[i].id = captures.animals[i];
    for (const Detection& d : captures.detections) tracks[static_cast<size_t>(d.animal)].detections.push_back(d);
    for (AnimalCaptures& t : tracks) {
        std::stable_sort(t.detections.begin(), t.detections.end(),
                         [](const Detection& a, const Detection& b) { return a.occasion < b.occasion; });
    }
    return tracks;
}

}  // namespace

SpatialInput readSpatialFiles(const SpatialSettings& settings) {
    SpatialInput input;
    input.traps = readTraps(readCsvTable(settings.traps));
    // Needs the traps filled in just above, since each capture is turned into an index into them.
    input.captures = readCaptures(readCsvTable(settings.captures), input.traps, settings.occasions, settings.detector);
    if (settings.mask) input.mask = readMask(readCsvTable(*settings.mask));
    return input;
}

SpatialDensity fitSpatialDensity(const SpatialSettings& settings, const SpatialInput& input, WorkerPool& pool,
                                 const StopRequest* stop) {
    // A mask given with the input takes precedence, and buffer and nx then play no part in its
    // points.
    const Mask mask = input.mask ? *input.mask : buildMask(input.traps, settings.buffer, settings.nx);
    // A coarse grid can miss the buffer altogether: two traps 1000 m apart on a line with buffer
    // 100 and nx 1 give one point about 707 m from either, which is dropped.
    if (mask.size() == 0) {
        throw SpatialDataError("The mask holds no points: a larger buffer= or nx= is wanted.");
    }

    SpatialDensity r;
    r.settings = settings;
    r.animals = static_cast<int32_t>(input.captures.animals.size());
    r.detections = static_cast<int32_t>(input.captures.detections.size());
    r.traps = static_cast<int32_t>(input.traps.size());
    r.occasions = input.captures.occasions;
    r.maskPoints = static_cast<int32_t>(mask.size());
    r.spacing = mask.spacing;
    r.maskArea = mask.areaHectares();

    const SpatialLikelihood model(input.traps, input.captures, mask, settings.detector, settings.detection);
    SpatialFitOptions options;
    options.conditional = settings.conditional;
    options.profile = settings.profile;
    // The buffer did not shape a mask that was read in, so 0 is passed in its place.
    options.buffer = input.mask ? 0.0 : settings.buffer;
    options.stop = stop;
    r.fit = fitSpatial(model, options, pool);

    // The detection parameters' estimates and covariance follow log D in
    // the full likelihood's.
    const auto P = static_cast<size_t>(model.detectionParameters());
    // The detection parameters are the last P entries of link. With P = 2 and three entries the
    // offset is 1, and the block copied below starts at element 1 * 3 + 1 = 4 of the 3 x 3
    // covariance; with two entries the offset is 0 and the whole matrix is copied.
    const size_t offset = r.fit.link.size() - P;
    const std::vector<double> phi(r.fit.link.begin() + static_cast<std::ptrdiff_t>(offset), r.fit.link.end());
    std::vector<double> covariance(P * P);
    const size_t K = r.fit.link.size();
    for (size_t i = 0; i < P; ++i) {
        for (size_t j = 0; j < P; ++j) covariance[i * P + j] = r.fit.covariance[(offset + i) * K + offset + j];
    }
    r.trapLayout = input.traps;
    r.captureTracks = tracksOf(input.captures);
    r.mask = mask;
    r.detected = model.detectedProbability(phi);
    // The curve runs as far as the mask point furthest from its nearest trap; the check for an
    // empty mask above ensures that there is a largest element to take.
    const std::vector<double> reach = nearestTrapDistances(mask, input.traps);
    r.detectionCurve = detectionCurve(settings.detection, phi, covariance,
                                      *std::max_element(reach.begin(), reach.end()), CURVE_POINTS);
    return r;
}

SpatialDensity runSpatialDensity(const SpatialSettings& settings, WorkerPool& pool, const StopRequest* stop) {
    return fitSpatialDensity(settings, readSpatialFiles(settings), pool, stop);
}

}  // namespace ortolan
