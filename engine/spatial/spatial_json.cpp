#include "engine/spatial/spatial_json.h"

#include <cmath>

namespace ortolan {

namespace {

using json = nlohmann::ordered_json;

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
    j["profile_interval"] = f.profile ? json{{"lower", number(f.profile->lower)}, {"upper", number(f.profile->upper)}}
                                      : json(nullptr);
    j["mask"] = {{"points", r.maskPoints}, {"spacing", number(r.spacing)}, {"area_ha", number(r.maskArea)}};
    j["converged"] = f.converged;
    j["reason"] = f.converged ? json(nullptr) : json(f.reason);
    j["warnings"] = f.warnings;
    return j;
}

}  // namespace ortolan
