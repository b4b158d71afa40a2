#include "engine/spatial/spatial_density.h"

#include "engine/spatial/spatial_data_error.h"

namespace ortolan {

SpatialDensity runSpatialDensity(const SpatialSettings& settings, WorkerPool& pool, const StopRequest* stop) {
    const Traps traps = readTraps(readCsvTable(settings.traps));
    const CaptureHistories captures =
        readCaptures(readCsvTable(settings.captures), traps, settings.occasions, settings.detector);
    const Mask mask = settings.mask ? readMask(readCsvTable(*settings.mask))
                                    : buildMask(traps, settings.buffer, settings.nx);
    if (mask.size() == 0) throw SpatialDataError("The mask holds no points.");

    SpatialDensity r;
    r.settings = settings;
    r.animals = static_cast<int32_t>(captures.animals.size());
    r.detections = static_cast<int32_t>(captures.detections.size());
    r.traps = static_cast<int32_t>(traps.size());
    r.occasions = captures.occasions;
    r.maskPoints = static_cast<int32_t>(mask.size());
    r.spacing = mask.spacing;
    r.maskArea = mask.areaHectares();

    const SpatialLikelihood model(traps, captures, mask, settings.detector, settings.detection);
    SpatialFitOptions options;
    options.conditional = settings.conditional;
    options.profile = settings.profile;
    options.buffer = settings.mask ? 0.0 : settings.buffer;
    options.stop = stop;
    r.fit = fitSpatial(model, options, pool);
    return r;
}

}  // namespace ortolan
