#pragma once

#include <cstdint>
#include <optional>

#include "engine/simulation/simulation_settings.h"
#include "engine/simulation/simulation_summary.h"

namespace ortolan {

struct Engine;

// Task "simulate": measures how an estimator, or the whole procedure of
// closure test, model selection and the estimator of the model selected
// ("Appropriate"), behaves on artificial capture data of known structure.
// Reads the task card (the current card) and the structure cards that
// follow it, prints the capture-probability structure, runs the
// replications and prints the result tables, all on engine.results.
//
// While the task runs PRINT is false (replicates print only with "print" on
// the task card); it is true again at every end of the task. Once the task
// card has set the population and the occasions, the capture store holds
// no read captures any more (CAPRD false at the end). After the
// replications it holds the last simulated data set, and MODSEL and TSTPRB
// the values the last replicate left.
//
// `workers` replicates are evaluated side by side (streamReplicates); the
// listing is the same for every worker count. Returns the summary of the
// replications; nothing when the task card or a structure card was refused.
std::optional<SimulationSummary> SIMULT(Engine& engine, int32_t workers);

// The same as a part of a study spread over several runs (a shard run, a
// merge), or writing the replicates table (SimulationSettings). A shard
// run's summary and tables tally none of its replicates: its listing is
// not kept.
std::optional<SimulationSummary> SIMULT(Engine& engine, const SimulationSettings& settings);

// The same with the workers the command line asked for (engine.workers),
// else one per processor the process may run on.
std::optional<SimulationSummary> SIMULT(Engine& engine);

}  // namespace ortolan
