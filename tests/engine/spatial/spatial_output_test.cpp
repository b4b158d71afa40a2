// The listing section and the JSON fields of a spatial density analysis,
// on the captdata example run from its files as a task would run it.

#include <gtest/gtest.h>

#include "engine/spatial/spatial_json.h"
#include "engine/spatial/spatial_lines.h"

namespace ortolan {
namespace {

const std::string DATA = ORTOLAN_SPATIAL_DATA;

SpatialDensity captdataRun(bool conditional, DetectionFunction detection) {
    SpatialSettings s;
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
    // Keys in the order the document gives them.
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"settings", "data", "estimates", "log_likelihood", "parameters", "aicc",
                                              "esa", "profile_interval", "profile_curve", "mask", "converged", "reason",
                                              "warnings", "traps", "animals", "detection_curve"}));
}

}  // namespace
}  // namespace ortolan
