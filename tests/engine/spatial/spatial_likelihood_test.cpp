/*
 * Checks the sums SpatialLikelihood returns in two ways. The first test sets the analytic
 * derivatives against central differences for two detectors and three detection functions; the
 * second sets the values against a case small enough to work out on paper. Both pass the
 * parameters on the link scale, logit g0 and then log sigma, with a third on the log scale for the
 * hazard rate alone. Density is not among them.
 */
#include "engine/spatial/spatial_likelihood.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/spatial/csv_table.h"

namespace ortolan {
namespace {

const std::string DATA = ORTOLAN_SPATIAL_DATA;

TEST(SpatialLikelihood, AnalyticDerivativesAgreeWithDifferencesForEveryModel) {
    const Traps traps = readTraps(readCsvTable(DATA + "/traps.csv"));
    const CaptureHistories captures = readCaptures(readCsvTable(DATA + "/captures.csv"), traps, 0, Detector::Multi);
    const Mask mask = buildMask(traps, 100.0, 24);
    WorkerPool pool(2);
    for (Detector detector : {Detector::Multi, Detector::Proximity}) {
        for (DetectionFunction f :
             {DetectionFunction::HalfNormal, DetectionFunction::HazardRate, DetectionFunction::NegativeExponential}) {
            const SpatialLikelihood model(traps, captures, mask, detector, f);
            // The logit -1.1 is a g0 of 1 / (1 + exp(1.1)), about 0.25.
            std::vector<double> link = {-1.1, std::log(25.0)};
            if (f == DetectionFunction::HazardRate) link.push_back(std::log(2.5));
            // dLogI holds one run of link.size() values per animal, so 3 * link.size() + j below
            // is parameter j of the fourth animal.
            const LikelihoodSums at = model.sums(link, true, pool);
            for (size_t j = 0; j < link.size(); ++j) {
                // A central difference errs by the order of h squared, here 1e-10, but a much
                // smaller step would magnify the rounding in u - d.
                const double h = 1e-5;
                std::vector<double> up = link, down = link;
                up[j] += h;
                down[j] -= h;
                const LikelihoodSums u = model.sums(up, false, pool), d = model.sums(down, false, pool);
                const std::string what = std::string(detectionFunctionName(f)) +
                                         (detector == Detector::Multi ? " multi" : " proximity") + ", parameter " +
                                         std::to_string(j);
                // The tolerance is relative for large derivatives and absolute near zero: 200 is
                // allowed 2.01e-4, 0 is allowed 1e-6.
                EXPECT_NEAR(at.da[j], (u.a - d.a) / (2 * h), 1e-6 * (std::abs(at.da[j]) + 1)) << what;
                EXPECT_NEAR(at.sumDLogI[j], (u.sumLogI - d.sumLogI) / (2 * h), 1e-6 * (std::abs(at.sumDLogI[j]) + 1))
                    << what;
                // One animal's term as well.
                EXPECT_NEAR(at.dLogI[3 * link.size() + j], (u.logI[3] - d.logI[3]) / (2 * h), 1e-6) << what;
            }
        }
    }
}

TEST(SpatialLikelihood, OneTrapOneAnimalByHand) {
    // One trap at the origin, a mask of one point 10 m away (cell 1 ha), one
    // animal caught on occasion 2 of 3; half-normal g0 0.5, sigma 10:
    // g = 0.5 exp(-1/2). Multi-catch: h = -log(1 - g), and with one trap
    // Pr = exp(-h)^2 (1 - exp(-h)) = (1 - g)^2 g, as for proximity.
    const Traps traps = readTraps(parseCsvTable("trap,x,y\nT,0,0\n", "t.csv"));
    const CaptureHistories c =
        readCaptures(parseCsvTable("animal,occasion,trap\n1,2,T\n", "c.csv"), traps, 3, Detector::Multi);
    Mask mask;
    mask.x = {10.0};
    mask.y = {0.0};
    mask.spacing = 100.0;
    mask.cellArea = 1.0;
    const double g = 0.5 * std::exp(-0.5);
    WorkerPool pool(1);
    for (Detector detector : {Detector::Multi, Detector::Proximity}) {
        const SpatialLikelihood model(traps, c, mask, detector, DetectionFunction::HalfNormal);
        // The logit 0 gives g0 = 0.5, so g is about 0.3033, Pr about 0.1472 and a about 0.6618.
        const std::vector<double> link = {0.0, std::log(10.0)};
        const LikelihoodSums s = model.sums(link, false, pool);
        EXPECT_NEAR(s.logI[0], std::log((1 - g) * (1 - g) * g), 1e-14);
        EXPECT_NEAR(s.a, 1 - std::pow(1 - g, 3), 1e-14);
    }
}

}  // namespace
}  // namespace ortolan
