/*
 * Turns a finished analysis into one JSON object, reading the result and changing nothing in it.
 * Keys come out in the order they are added. Doubles pass through number(), which puts null in
 * place of what JSON cannot hold, and estimates through estimate(). ordered_json keeps an object's
 * members in a vector, so adding a key to j can move the others: a reference such as settings or
 * estimates has to be filled before the next key of j is added.
 */
#include "engine/spatial/spatial_json.h"

#include <cmath>
#include <limits>

namespace ortolan {

namespace {

using json = nlohmann::ordered_json;

// JSON has no NaN or infinity; an AICc that is NaN because n <= K + 1 becomes null here.
json number(double v) { return std::isfinite(v) ? json(v) : json(nullptr); }
json number(const std::optional<double>& v) { return v ? number(*v) : json(nullptr); }

json estimate(const SpatialEstimate& e) {
    json j;
    j["estimate"] = number(e.estimate);
    j["se"] = number(e.se);
    j["lower"] = number(e.lower);
    j["upper"] = number(e.upper);
    j["link"] = e.link;
    return j;
}

}  // namespace

nlohmann::ordered_json spatialDensityFields(const SpatialDensity& r) {
    const SpatialSettings& s = r.settings;
    const SpatialFit& f = r.fit;
    json j;
    json& settings = j["settings"];
    settings["traps"] = s.traps;
    settings["captures"] = s.captures;
    settings["mask"] = s.mask ? json(*s.mask) : json(nullptr);
    // The buffer and nx are null beside a given mask, and the mask is null beside them, so a
    // reader can tell which way the mask came about.
    settings["buffer"] = s.mask ? json(nullptr) : number(s.buffer);
    settings["nx"] = s.mask ? json(nullptr) : json(s.nx);
    settings["detector"] = std::string(detectorWord(s.detector));
    settings["detection"] = std::string(detectionFunctionWord(s.detection));
    settings["conditional"] = s.conditional;
    settings["profile"] = s.profile;
    settings["occasions"] = r.occasions;
    j["data"] = {{"animals", r.animals}, {"detections", r.detections}, {"traps", r.traps}, {"occasions", r.occasions}};
    json& estimates = j["estimates"];
    estimates["D"] = estimate(f.D);
    estimates["g0"] = estimate(f.g0);
    estimates["sigma"] = estimate(f.sigma);
    estimates["z"] = f.z ? estimate(*f.z) : json(nullptr);
    j["log_likelihood"] = number(f.logLikelihood);
    j["parameters"] = f.parameters;
    j["aicc"] = number(f.aicc);
    j["esa"] = number(f.esa);
    j["profile_interval"] =
        f.profile ? json{{"lower", number(f.profile->lower)}, {"upper", number(f.profile->upper)}} : json(nullptr);
    json curve = nullptr;
    // Null means that no interval was worked out; an interval without a usable range still gives
    // an array, but an empty one.
    if (f.profile) {
        curve = json::array();
        for (const DensityProfilePoint& p : f.profileCurve) {
            curve.push_back({{"D", number(p.D)}, {"log_likelihood", number(p.logLikelihood)}});
        }
    }
    j["profile_curve"] = curve;
    j["mask"] = {{"points", r.maskPoints}, {"spacing", number(r.spacing)}, {"area_ha", number(r.maskArea)}};
    json& cells = j["mask"]["detection_probability"] = json::array();
    for (size_t m = 0; m < r.mask.size(); ++m) {
        // A mask point beyond the end of detected gets NaN, hence null, and keeps its x and y.
        cells.push_back(
            {{"x", number(r.mask.x[m])},
             {"y", number(r.mask.y[m])},
             {"p", number(m < r.detected.size() ? r.detected[m] : std::numeric_limits<double>::quiet_NaN())}});
    }
    j["converged"] = f.converged;
    j["reason"] = f.converged ? json(nullptr) : json(f.reason);
    j["warnings"] = f.warnings;

    json& traps = j["traps"] = json::array();
    for (size_t k = 0; k < r.trapLayout.size(); ++k) {
        traps.push_back(
            {{"id", r.trapLayout.id[k]}, {"x", number(r.trapLayout.x[k])}, {"y", number(r.trapLayout.y[k])}});
    }
    json& animals = j["animals"] = json::array();
    for (const AnimalCaptures& a : r.captureTracks) {
        json captures = json::array();
        for (const Detection& d : a.detections) {
            // d.trap is an index from 0 into trapLayout; the document carries the trap's id
            // instead, which matches the ids under traps.
            captures.push_back({{"occasion", d.occasion}, {"trap", r.trapLayout.id[static_cast<size_t>(d.trap)]}});
        }
        animals.push_back({{"id", a.id}, {"captures", captures}});
    }
    json& detection = j["detection_curve"] = json::array();
    for (const DetectionCurvePoint& p : r.detectionCurve) {
        detection.push_back({{"distance", number(p.distance)},
                             {"g", number(p.g)},
                             {"lower", number(p.lower)},
                             {"upper", number(p.upper)}});
    }
    return j;
}

}  // namespace ortolan
