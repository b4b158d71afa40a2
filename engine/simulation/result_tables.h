#pragma once

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/simulation/simulation_control.h"
#include "engine/simulation/simulation_summary.h"

namespace ortolan {

// The results of a simulation, from its tallies: by model, how
// often it was selected (or simulated), its failures, and the mean,
// standard deviation and 95 percent bounds of its estimates, with a total
// row over M(o)..M(tb); by model the coverage of its intervals and the same
// figures for their lengths, with a total coverage row; and, with the
// estimator Appropriate (the only one whose replications run the tests),
// the proportion of replications in which each test rejected at 0.01, 0.05
// and 0.10.
//
// Totals over fewer than two estimates (the standard deviation divides by
// one less than their number) follow the tallies' rule: no estimate gives
// 0 throughout, one estimate its value with 0 for the rest. A total
// coverage with no replication that gave an estimate is 0.
SimulationSummary summariseSimulation(const SimulationStructure& sc, const SimulationTallies& tallies,
                                      const Title& DATLBL);

// The results page from the summary.
void printResultTables(const SimulationSummary& summary, ResultWriter& out);
// The same from the control area at hand.
void printResultTables(const SimulationControl& sc, const Title& DATLBL, ResultWriter& out);

}  // namespace ortolan
