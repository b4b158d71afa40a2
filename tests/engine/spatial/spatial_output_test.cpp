// The listing section and the JSON fields of a spatial density analysis,
// on the captdata example run from its files as a task would run it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/spatial/spatial_json.h"
#include "engine/spatial/spatial_lines.h"

namespace ortolan {
namespace {

const std::string DATA = ORTOLAN_SPATIAL_DATA;

SpatialDensity captdataRun(bool conditional, DetectionFunction detection, bool profile = false) {
    SpatialSettings s;
    s.profile = profile;
    s.traps = DATA + "/traps.csv";
    s.captures = DATA + "/captures.csv";
    s.nx = 32;  // a coarser mask than the published one, to be quick
    s.buffer = 60.0;
    s.conditional = conditional;
    s.detection = detection;
    WorkerPool pool(4);
    return runSpatialDensity(s, pool, nullptr);
}

TEST(SpatialOutput, TheListingFitsIn80ColumnsAndShowsTheFit) {
    const SpatialDensity r = captdataRun(false, DetectionFunction::HazardRate);
    MemoryResultWriter out;
    writeSpatialDensity(r, out);
    std::string all;
    for (const std::string& line : out.lines()) {
        EXPECT_LE(line.size(), 80u) << line;
        if (line.empty()) continue;  // a blank record, as the other writers write it
        EXPECT_TRUE(line[0] == ' ' || line[0] == '1') << line;
        all += line + "\n";
    }
    for (const char* text : {"Animals caught ...........       76", "Detections ...............      235",
                             "Traps ................      100", "Occasions ............        5",
                             "Detection function ....... hazard rate", " z           log", "AICc",
                             "Effective sampling area", "a buffer of"}) {
        EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
    }
    // The mask of nx = 32 with a 60 m buffer is too narrow for these animals.
    EXPECT_EQ(r.fit.warnings.size(), 1u);
}

TEST(SpatialOutput, TheJsonFieldsHoldTheResultValue) {
    const SpatialDensity r = captdataRun(true, DetectionFunction::HalfNormal);
    const nlohmann::ordered_json j = spatialDensityFields(r);
    EXPECT_EQ(j["estimates"]["D"]["estimate"].get<double>(), r.fit.D.estimate);
    EXPECT_EQ(j["estimates"]["D"]["link"], "log");
    EXPECT_EQ(j["estimates"]["g0"]["link"], "logit");
    EXPECT_EQ(j["estimates"]["sigma"]["upper"].get<double>(), r.fit.sigma.upper);
    EXPECT_TRUE(j["estimates"]["z"].is_null());
    EXPECT_EQ(j["log_likelihood"].get<double>(), r.fit.logLikelihood);
    EXPECT_EQ(j["parameters"], 2);
    EXPECT_EQ(j["esa"].get<double>(), r.fit.esa);
    EXPECT_TRUE(j["profile_interval"].is_null());
    EXPECT_EQ(j["mask"]["points"], r.maskPoints);
    EXPECT_EQ(j["mask"]["area_ha"].get<double>(), r.maskArea);
    EXPECT_EQ(j["converged"], true);
    EXPECT_TRUE(j["reason"].is_null());
    EXPECT_EQ(j["settings"]["detector"], "multi");
    EXPECT_EQ(j["settings"]["detection"], "halfnormal");
    EXPECT_EQ(j["settings"]["conditional"], true);
    EXPECT_EQ(j["settings"]["nx"], 32);
    // What the figures draw: every trap, every detection by its animal in
    // order of occasion, p.(x) at every mask point.
    EXPECT_TRUE(j["profile_curve"].is_null());
    EXPECT_EQ(j["traps"].size(), 100u);
    EXPECT_EQ(j["traps"][0], (nlohmann::ordered_json{{"id", "1"}, {"x", 365.0}, {"y", 365.0}}));
    EXPECT_EQ(j["animals"].size(), 76u);
    size_t detections = 0;
    for (const auto& animal : j["animals"]) {
        int previous = 0;
        for (const auto& c : animal["captures"]) {
            EXPECT_GE(c["occasion"].get<int>(), previous) << animal["id"];
            previous = c["occasion"].get<int>();
            ++detections;
        }
    }
    EXPECT_EQ(detections, 235u);
    EXPECT_EQ(j["mask"]["detection_probability"].size(), static_cast<size_t>(r.maskPoints));
    EXPECT_EQ(j["detection_curve"].size(), 101u);
    // Keys in the order the document gives them.
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"settings", "data", "estimates", "log_likelihood", "parameters", "aicc",
                                              "esa", "profile_interval", "profile_curve", "mask", "converged", "reason",
                                              "warnings", "traps", "animals", "detection_curve"}));
}

// What the report draws, against the fit, each worked out here from the
// formulas (Borchers and Efford 2008) and not by the library's code.
TEST(SpatialOutput, TheFiguresPointsFollowFromTheFit) {
    const SpatialDensity r = captdataRun(false, DetectionFunction::HalfNormal, true);
    const SpatialFit& f = r.fit;
    ASSERT_TRUE(f.converged);
    const double g0 = f.g0.estimate, sigma = f.sigma.estimate;

    // p.(x) = 1 - prod over traps and occasions (1 - g(d_k)) at some points.
    ASSERT_EQ(r.detected.size(), r.mask.size());
    for (size_t m = 0; m < r.mask.size(); m += 97) {
        double notCaught = 1.0;
        for (size_t k = 0; k < r.trapLayout.size(); ++k) {
            const double dx = r.mask.x[m] - r.trapLayout.x[k], dy = r.mask.y[m] - r.trapLayout.y[k];
            notCaught *= std::pow(1.0 - g0 * std::exp(-(dx * dx + dy * dy) / (2.0 * sigma * sigma)), r.occasions);
        }
        EXPECT_NEAR(r.detected[m], 1.0 - notCaught, 1e-12) << m;
    }

    // g(d) and its band: the delta method on logit g(d), its gradient by
    // the link parameters (logit g0, log sigma) taken by central differences
    // of logit g, the covariance the fit's (after log D).
    const auto logitG = [](double lg0, double lsigma, double d) {
        const double g = std::exp(-d * d / (2.0 * std::exp(2.0 * lsigma))) / (1.0 + std::exp(-lg0));
        return std::log(g / (1.0 - g));
    };
    ASSERT_EQ(r.detectionCurve.size(), 101u);
    EXPECT_EQ(r.detectionCurve.front().distance, 0.0);
    // To the mask's reach: its buffer, within a cell.
    EXPECT_LE(r.detectionCurve.back().distance, 60.0);
    EXPECT_GT(r.detectionCurve.back().distance, 60.0 - r.spacing);
    const double a = f.link[1], b = f.link[2], h = 1e-5;
    const auto V = [&](int i, int j) { return f.covariance[static_cast<size_t>((i + 1) * 3 + j + 1)]; };
    for (const DetectionCurvePoint& p : r.detectionCurve) {
        EXPECT_NEAR(p.g, g0 * std::exp(-p.distance * p.distance / (2.0 * sigma * sigma)), 1e-12);
        const double da = (logitG(a + h, b, p.distance) - logitG(a - h, b, p.distance)) / (2.0 * h);
        const double db = (logitG(a, b + h, p.distance) - logitG(a, b - h, p.distance)) / (2.0 * h);
        const double se = std::sqrt(da * da * V(0, 0) + 2.0 * da * db * V(0, 1) + db * db * V(1, 1));
        const double at = logitG(a, b, p.distance);
        EXPECT_NEAR(p.lower, 1.0 / (1.0 + std::exp(-(at - 1.959964 * se))), 1e-6 * p.g) << p.distance;
        EXPECT_NEAR(p.upper, 1.0 / (1.0 + std::exp(-(at + 1.959964 * se))), 1e-6 * p.g) << p.distance;
    }

    // The profile: never above the maximum, at it at D-hat, 1.92 below it
    // at the bounds, and falling away on either side.
    ASSERT_TRUE(f.profile && f.profile->lower && f.profile->upper);
    ASSERT_GE(f.profileCurve.size(), 21u);
    bool atEstimate = false, atLower = false, atUpper = false;
    for (size_t k = 0; k < f.profileCurve.size(); ++k) {
        const DensityProfilePoint& p = f.profileCurve[k];
        EXPECT_LE(p.logLikelihood, f.logLikelihood + 1e-7) << p.D;
        if (p.D == f.D.estimate) atEstimate = std::abs(p.logLikelihood - f.logLikelihood) < 1e-6;
        if (p.D == *f.profile->lower) atLower = std::abs(p.logLikelihood - (f.logLikelihood - 1.92)) < 1e-5;
        if (p.D == *f.profile->upper) atUpper = std::abs(p.logLikelihood - (f.logLikelihood - 1.92)) < 1e-5;
        if (k > 0) {
            const bool below = p.D <= f.D.estimate;
            EXPECT_EQ(p.logLikelihood > f.profileCurve[k - 1].logLikelihood, below) << p.D;
        }
    }
    EXPECT_TRUE(atEstimate && atLower && atUpper);
    EXPECT_LT(f.profileCurve.front().D, *f.profile->lower);
    EXPECT_GT(f.profileCurve.back().D, *f.profile->upper);
}

}  // namespace
}  // namespace ortolan
