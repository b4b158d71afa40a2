#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/title.h"
#include "engine/simulation/simulation_control.h"

namespace ortolan {

// One row of the simulation's result tables, for one model: how often it
// was selected (or simulated) and failed, and the summary of its tally
// (point estimates, or interval lengths) from CALC.
struct SimulationRow {
    int32_t model = 0;     // 1..8
    int32_t count = 0;     // times selected; for the interval table the intervals that held N
    float percent = 0.0f;  // of the replications; of the intervals
    int32_t failures = 0;
    int32_t tallied = 0;  // values in the tally
    float MEAN = 0.0f, SD = 0.0f, LOW = 0.0f, UPP = 0.0f;
};

// The total row of the point estimates over M(o)..M(tb): the pooled mean
// and standard deviation and a 95 percent interval for the mean.
struct SimulationTotal {
    int32_t count = 0;
    float MEAN = 0.0f, SD = 0.0f, LOW = 0.0f, UPP = 0.0f;
};

// What a simulation found: the structure it ran, the two result tables by
// model with their totals, the test sizes (proportions rejected at 0.01,
// 0.05 and 0.10; Appropriate only), and the records of the first
// SIM_REPLICATES_KEPT replicates.
struct SimulationSummary {
    SimulationStructure structure;
    Title label = makeTitle("");
    std::array<SimulationRow, SIM_MODELS> pointEstimates{};
    SimulationTotal pointTotal;
    std::array<SimulationRow, SIM_MODELS> intervalLengths{};
    int32_t coverageTotal = 0;
    float coveragePercent = 0.0f;
    bool testSizesPrinted = false;
    std::array<std::array<float, 3>, SIM_TESTS> testSizes{};
    std::vector<ReplicateRecord> replicates;
    int64_t replicatesRun = 0;
};

}  // namespace ortolan
