#pragma once

#include "engine/density/denwrk.h"

namespace ortolan {

// The shape terms of each grid from its bounds and area: a(g) = perimeter /
// area and b(g) = pi / area, the coefficients of W and W^2 in the ratio of
// the effective area A + P W + pi W^2 to the grid's area. 32-bit reals.
void gridShapes(DenWork& w);

// Starting values of the density fit from the naive densities, in W0 and D0.
// Strip width: each pair of grids i < j has its own W at which y(i)/Q(i) =
// y(j)/Q(j), the root of NUM W^2 + DEN W + (y(i) - y(j)) = 0 with NUM = y(i)
// b(j) - y(j) b(i) and DEN = y(i) a(j) - y(j) a(i); the start takes the
// root's numerator alone, max(sqrt(max(DISC, 0)) - DEN, 0), DISC the
// discriminant, and averages it over the pairs (it is only a start, which
// the minimiser refines). Density: the average of y(g) / Q(g) at that W.
// Needs NGRID >= 2. Formed in 64-bit reals from the 32-bit data.
void startingValues(DenWork& w);

}  // namespace ortolan
