#pragma once

#include <cstdint>

#include "engine/core/fortran_array.h"
#include "engine/density/denwrk.h"

namespace ortolan {

// CORR: the correlation between the naive densities of grids I and J, taken
// as the share of animals the two grids sample in common: the area common to
// their effective rectangles (each trap rectangle widened by the strip W on
// every side) over the area of their union. Disjoint effective rectangles
// give 0; a grid nested in another gives the ratio of the smaller effective
// area to the larger.
//
// Trap coordinates are turned into distances by the trap interval INTERV;
// the trap rectangle's sides are formed in 32-bit reals, the widening and
// the areas in 64-bit.
double CORR(const Array1<float, MAX_GRIDS>& XLO, const Array1<float, MAX_GRIDS>& XHI,
            const Array1<float, MAX_GRIDS>& YLO, const Array1<float, MAX_GRIDS>& YHI, int32_t I, int32_t J, double W,
            float INTERV);

}  // namespace ortolan
