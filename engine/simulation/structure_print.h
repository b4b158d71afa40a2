#pragma once

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/simulation/simulation_control.h"

namespace ortolan {

// The first page of a simulation's results: the heading with the data label,
// the interval kind, the starting seed, the replications, occasions,
// population, estimator and the two variation switches, and the note on beta
// distributions; then the heterogeneity, behaviour and time structure tables
// (alpha, beta, bounds, mean, standard deviation and mode of each record),
// each moved to a new page when its rows and 7 lines exceed what is left of
// the page (17 lines after the heading, 55 on a new page).
void printSimulationStructure(const SimulationStructure& sc, const Title& DATLBL, ResultWriter& out);

}  // namespace ortolan
