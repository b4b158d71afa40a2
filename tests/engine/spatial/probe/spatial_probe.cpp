// Prints what the engine's spatial likelihoods give, as JSON, for the
// SciPy cross-check (scipy_cross_check.py):
//
//   spatial_probe loglik TRAPS CAPTURES MASK DETECTOR DETECTION LOGD LINK...
//       the full and conditional log-likelihoods and a at the parameters
//       (log D, then logit g0, log sigma and, for hazard rate, log z);
//   spatial_probe fit TRAPS CAPTURES MASK DETECTOR DETECTION [conditional] [profile]
//       the fit's fields of the results document, with its link estimates.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "engine/spatial/csv_table.h"
#include "engine/spatial/spatial_density.h"
#include "engine/spatial/spatial_json.h"

using namespace ortolan;

namespace {

Detector detectorOf(const std::string& w) { return w == "proximity" ? Detector::Proximity : Detector::Multi; }

DetectionFunction functionOf(const std::string& w) {
    if (w == "hazard") return DetectionFunction::HazardRate;
    if (w == "exponential") return DetectionFunction::NegativeExponential;
    return DetectionFunction::HalfNormal;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: spatial_probe loglik|fit TRAPS CAPTURES MASK DETECTOR DETECTION ...\n");
        return 2;
    }
    const std::vector<std::string> a(argv + 1, argv + argc);
    try {
        WorkerPool pool(2);
        if (a[0] == "loglik") {
            const Traps traps = readTraps(readCsvTable(a[1]));
            const Detector detector = detectorOf(a[4]);
            const CaptureHistories captures = readCaptures(readCsvTable(a[2]), traps, 0, detector);
            const Mask mask = readMask(readCsvTable(a[3]));
            const SpatialLikelihood model(traps, captures, mask, detector, functionOf(a[5]));
            const double logD = std::atof(a[6].c_str());
            std::vector<double> link;
            for (size_t k = 7; k < a.size(); ++k) link.push_back(std::atof(a[k].c_str()));
            const LikelihoodSums s = model.sums(link, false, pool);
            nlohmann::ordered_json j;
            j["full"] = fullLogLikelihood(model, logD, s);
            j["conditional"] = conditionalLogLikelihood(model, s);
            j["a"] = s.a;
            std::printf("%s\n", j.dump().c_str());
            return 0;
        }
        SpatialSettings settings;
        settings.traps = a[1];
        settings.captures = a[2];
        settings.mask = a[3];
        settings.detector = detectorOf(a[4]);
        settings.detection = functionOf(a[5]);
        for (size_t k = 6; k < a.size(); ++k) {
            settings.conditional = settings.conditional || a[k] == "conditional";
            settings.profile = settings.profile || a[k] == "profile";
        }
        const SpatialDensity r = runSpatialDensity(settings, pool, nullptr);
        nlohmann::ordered_json j = spatialDensityFields(r);
        j["link"] = r.fit.link;
        std::printf("%s\n", j.dump().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
