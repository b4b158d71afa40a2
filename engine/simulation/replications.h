#pragma once

#include <cstdint>

#include "engine/simulation/simulation_control.h"

namespace ortolan {

struct Engine;

// The replications of a simulation: NREP data sets generated in order from
// one RANDOM stream started at sc.SEED, each evaluated on its own capture
// store, statistics record, test results and result stream, up to `workers`
// of them side by side (streamReplicates), and tallied into `tallies`, with their
// listing lines replayed into the engine's result stream, strictly in
// replicate order; the listing and the tallies do not depend on the number
// of workers.
//
// Replicates see the engine's control block with PRINT as the task card
// asks (sc.PRINT). Afterwards the engine's capture store and statistics record the last data set, MODSEL
// the last replicate's value (0 when no model selection ran) and, with
// Appropriate, TSTPRB the test probabilities as the last replicate left them.
//
// More than 18 occasions: the first data set is generated (and printed),
// and its summary statistics end the run (message 5).
void runReplications(Engine& engine, const SimulationStructure& sc, SimulationTallies& tallies, int32_t workers);

}  // namespace ortolan
