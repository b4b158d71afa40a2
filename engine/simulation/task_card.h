#pragma once

#include "engine/simulation/simulation_control.h"

namespace ortolan {

struct Session;

// The parameters of the "task simulate" card (the current card):
// "population=" (400), "occasions=" (7), "replications=" (50), "seed="
// (1234567), each a missing keyword giving its default with message 12 and
// each value truncated to an integer; the first estimator code of "null",
// "jack", "zipp", "remo", "darr", "mth-", "mtb-", "mt-c", "mh-c", "mbh-"
// found on the card (Appropriate without one); the words "print" (with it
// "x matrix"), "time varying", "animal varying" and "profile".
//
// Returns false when the task ends: message 5 for a population outside
// 1..500, occasions outside 1..31, no replication, or more animal-occasions
// than the capture store's 8000 cells; message 4 for a seed outside
// 1..2^31 - 2, where the generator has no period (0 repeats for ever, a
// negative seed gives negative uniforms).
bool readSimulationTaskCard(Session& session, SimulationStructure& sc);

// The structure before the structure cards: one heterogeneity and one
// behaviour group of all N animals, every record (1, 1, 1, 1), so that each
// animal is caught with probability 1 x 1 x 1.
void setDefaultStructure(SimulationStructure& sc);

}  // namespace ortolan
