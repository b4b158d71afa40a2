#pragma once

#include <vector>

#include "engine/density/density_fit.h"

namespace ortolan {

// The area of each grid of a density fit: pi / b(i), since b is pi/area
// (NaN for a grid whose b is not positive).
std::vector<double> gridAreas(const DensityFit& fit);

// The naive density the fit gives a square grid of area A, whose perimeter
// per area is 4/sqrt(A) and whose corner term is pi/A:
// D (1 + 4W/sqrt(A) + pi W^2/A), at 61 areas evenly spaced from 0.8 times
// the smallest grid area to 1.2 times the largest. Empty when the fit has
// no estimates or fewer than two grids with an area.
struct DensityCurvePoint {
    double area;
    double density;
};
std::vector<DensityCurvePoint> squareGridCurve(const DensityFit& fit);

}  // namespace ortolan
