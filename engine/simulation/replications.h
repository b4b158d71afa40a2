#pragma once

#include <cstdint>

#include "engine/simulation/simulation_control.h"
#include "engine/simulation/simulation_settings.h"

namespace ortolan {

struct Engine;

// The replications of a simulation: NREP data sets generated in order from
// one RANDOM stream started at sc.SEED, each evaluated on its own capture
// store, statistics record, test results and result stream, up to
// `settings.workers` of them side by side (streamReplicates), and tallied
// into `tallies`, with their listing lines replayed into the engine's
// result stream, strictly in replicate order; the listing and the tallies
// do not depend on the number of workers. In a merge the replicates come
// from the shard files instead, in the same order, and are combined alike;
// in a shard run only the share's replicates are evaluated and written to
// the shard file, and nothing is tallied (SimulationSettings).
//
// Replicates see the engine's control block with PRINT as the task card
// asks (sc.PRINT). Afterwards the engine's capture store and statistics
// record the last data set, MODSEL the last replicate's value (0 when no
// model selection ran) and, with Appropriate, TSTPRB the test
// probabilities as the last replicate left them; after a shard run's task,
// the last data set of its share, and MODSEL and TSTPRB as they were.
//
// More than 18 occasions: the first data set is generated (and printed),
// and its summary statistics end the run (message 5).
void runReplications(Engine& engine, const SimulationStructure& sc, SimulationTallies& tallies,
                     const SimulationSettings& settings);

}  // namespace ortolan
