#pragma once

#include <cstdint>

#include "engine/core/fortran_array.h"
#include "engine/data/capture_store.h"

namespace ortolan {

// Cells of the pooled chi-square tables: capture frequencies 0..t.
inline constexpr int32_t MAX_POOL_CELLS = MAX_OCCASIONS + 1;

using PoolCells = Array1<float, MAX_POOL_CELLS>;

// Expected values at or below this are pooled into their neighbour.
inline constexpr float POOL_THRESHOLD = 2.0f;

// CSPOOL: Pearson's chi-square, sum (E - O)^2 / E, of the observed cells
// O(1..NC) against the expected cells E(1..NC), after pooling the two tails:
// from the left, each cell whose (accumulated) expected value is at most 2.0
// is added into the next one, and from the right into the one before, each
// fold costing one degree of freedom; inner cells are left as they are. On
// return O and E hold the pooled cells in 1..NC and NDF the remaining degrees
// of freedom. When every cell folds into the last one (the expected values
// add up to 2.0 or less) NDF is 0, CHISQ is 0, and NC and the arrays keep
// the accumulated cells. NC must lie in 1..MAX_POOL_CELLS.
//
// Precision: 32-bit reals throughout; the sums are formed in cell order.
void CSPOOL(PoolCells& O, PoolCells& E, int32_t& NDF, int32_t& NC, float& CHISQ);

}  // namespace ortolan
