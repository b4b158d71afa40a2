#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/result_writer.h"
#include "engine/data/capture_store.h"
#include "engine/simulation/random.h"
#include "engine/simulation/simulation_control.h"

namespace ortolan {

// XGEN: one artificial capture data set in `store`, for N = store.NANIM
// animals on t = store.NOCC occasions (as the simulation task set them),
// from the capture-probability structure of `sc` and uniforms of `random`.
//
// Animal i takes the records of the heterogeneity group g and the behaviour
// group h with NH(1) + ... + NH(g-1) < i <= NH(1) + ... + NH(g) (likewise
// for NB). It is caught on occasion j when a uniform u <= HETP BEHP TIMEP(j),
// the product of three 32-bit factors formed in 64 bits: HETP drawn from its
// heterogeneity record once per animal (on every occasion with TVARY),
// BEHP 1 until the first capture and then drawn from its behaviour record
// (after every capture with TVARY), TIMEP(j) drawn once per data set (for
// every animal and occasion with AVARY). A capture stores (1.0, 1.0), no
// capture (0.0, 0.0); cells beyond the N x t block keep what they held.
// XMAX = YMAX = 1.0, CAPRD true, MODSEL 0.
//
// With sc.XMPRT the matrix is printed on `out`. A beta variate that could
// not be drawn (RBETA's bound) is reported there once per data set. Returns
// the number of such variates.
int32_t XGEN(const SimulationStructure& sc, RANDOM& random, CaptureStore& store, int32_t& MODSEL, ResultWriter& out);

// The number of uniforms XGEN draws for one data set of N = sc.N animals on
// t = sc.t occasions, when it is the same for every data set: one per animal
// and occasion, and RBETA's fixedDraws for every occasion, heterogeneity and
// (with "animal varying") occasion record drawn from, while the behaviour
// records, drawn a number of times that depends on the captures, draw none.
// Otherwise none (std::nullopt): the data sets must then be generated one
// after another from the one stream.
std::optional<uint64_t> drawsPerDataSet(const SimulationStructure& sc);

}  // namespace ortolan
