// Data simulated from known parameters: activity centres scattered at
// random over the trapping grid and a 60 m border, captures drawn occasion
// by occasion from the multi-catch model, and the full-likelihood fit of
// each data set. Over the data sets the mean D-hat must lie within what
// sampling error allows of the true density, and the mean standard error
// must describe the spread of the estimates.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "engine/spatial/csv_table.h"
#include "engine/spatial/spatial_fit.h"

namespace ortolan {
namespace {

// Uniform on (0, 1) from the 53 high bits of a 64-bit Mersenne twister,
// whose sequence the C++ standard fixes, so that the test draws the same
// data everywhere.
class Uniform {
public:
    explicit Uniform(uint64_t seed) : engine_(seed) {}
    double operator()() { return (static_cast<double>(engine_() >> 11) + 0.5) * 0x1p-53; }

private:
    std::mt19937_64 engine_;
};

int32_t poisson(double mean, Uniform& u) {
    // Knuth's product of uniforms; fine for means of some hundreds.
    const double limit = std::exp(-mean);
    int32_t k = 0;
    for (double p = u(); p > limit; p *= u()) ++k;
    return k;
}

TEST(SpatialSimulation, MeanDensityEstimateIsNearTheTruth) {
    constexpr double D = 25.0, G0 = 0.25, SIGMA = 15.0, BORDER = 60.0;
    constexpr int32_t S = 5, SIDE = 6, REPLICATES = 60;
    constexpr double SPACING = 20.0;
    std::string trapText = "trap,x,y\n";
    for (int32_t i = 0; i < SIDE; ++i) {
        for (int32_t j = 0; j < SIDE; ++j) {
            trapText += std::to_string(i * SIDE + j) + "," + std::to_string(i * SPACING) + "," +
                        std::to_string(j * SPACING) + "\n";
        }
    }
    const Traps traps = readTraps(parseCsvTable(trapText, "traps.csv"));
    const Mask mask = buildMask(traps, BORDER, 24);
    const double side = (SIDE - 1) * SPACING + 2 * BORDER;
    const double areaHa = side * side / 10000.0;

    Uniform u(20260104);
    WorkerPool pool(4);
    double sum = 0.0, sumSquares = 0.0, sumSe = 0.0;
    int32_t fitted = 0;
    for (int32_t r = 0; r < REPLICATES; ++r) {
        const int32_t N = poisson(D * areaHa, u);
        std::string text = "animal,occasion,trap\n";
        int32_t caughtAnimals = 0;
        for (int32_t a = 0; a < N; ++a) {
            const double x = -BORDER + u() * side, y = -BORDER + u() * side;
            bool caught = false;
            for (int32_t s = 1; s <= S; ++s) {
                std::vector<double> hazard(traps.size());
                double H = 0.0;
                for (size_t k = 0; k < traps.size(); ++k) {
                    const double d2 = (x - traps.x[k]) * (x - traps.x[k]) + (y - traps.y[k]) * (y - traps.y[k]);
                    hazard[k] = -std::log1p(-G0 * std::exp(-d2 / (2 * SIGMA * SIGMA)));
                    H += hazard[k];
                }
                if (u() >= -std::expm1(-H)) continue;
                double pick = u() * H;  // the trap, in proportion to its hazard
                size_t k = 0;
                while (k + 1 < traps.size() && pick > hazard[k]) pick -= hazard[k++];
                text += std::to_string(a) + "," + std::to_string(s) + "," + traps.id[k] + "\n";
                caught = true;
            }
            caughtAnimals += caught ? 1 : 0;
        }
        ASSERT_GT(caughtAnimals, 10);
        const CaptureHistories captures = readCaptures(parseCsvTable(text, "captures.csv"), traps, S, Detector::Multi);
        const SpatialLikelihood model(traps, captures, mask, Detector::Multi, DetectionFunction::HalfNormal);
        const SpatialFit fit = fitSpatial(model, SpatialFitOptions{}, pool);
        ASSERT_TRUE(fit.converged) << "replicate " << r << ": " << fit.reason;
        sum += fit.D.estimate;
        sumSquares += fit.D.estimate * fit.D.estimate;
        sumSe += fit.D.se;
        ++fitted;
    }
    const double mean = sum / fitted;
    const double sd = std::sqrt((sumSquares - fitted * mean * mean) / (fitted - 1));
    const double meanSe = sumSe / fitted;
    // The mean within 3 standard errors of the mean of the truth.
    EXPECT_NEAR(mean, D, 3.0 * sd / std::sqrt(fitted)) << "sd " << sd;
    // The standard errors describe the spread: an SD from 60 replicates is
    // itself uncertain by about 9 percent, so 30 percent is a wide margin.
    EXPECT_NEAR(meanSe / sd, 1.0, 0.3) << "mean SE " << meanSe << ", sd " << sd;
}

}  // namespace
}  // namespace ortolan
