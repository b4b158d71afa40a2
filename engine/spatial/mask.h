#pragma once

// The habitat mask: the points that stand for the possible activity centres
// near the traps, each for one cell of the grid they lie on. The integral of
// the likelihood over the plane is the sum over the points times the cell's
// area.

#include <cstdint>
#include <vector>

#include "engine/spatial/input_table.h"
#include "engine/spatial/spatial_data.h"

namespace ortolan {

inline constexpr double SQUARE_METRES_PER_HECTARE = 10000.0;

struct Mask {
    std::vector<double> x, y;  // metres
    double spacing = 0.0;      // metres between neighbouring points
    double cellArea = 0.0;     // hectares each point stands for: spacing squared
    size_t size() const { return x.size(); }
    double areaHectares() const { return cellArea * static_cast<double>(size()); }
};

inline constexpr double DEFAULT_BUFFER = 100.0;
inline constexpr int32_t DEFAULT_NX = 64;

// The default rule: with buffer b and nx points across, the spacing is
// s = (max(xmax - xmin, ymax - ymin) + 2b) / nx over the traps' extent; the
// candidate points are (xmin - b + (i + 1/2)s, ymin - b + (j + 1/2)s) for
// i, j = 0..nx-1 (x runs fastest), and a point is kept when its distance to
// the nearest trap is at most b.
Mask buildMask(const Traps& traps, double buffer, int32_t nx);

// Columns x and y. The spacing is the smallest positive difference between
// distinct x values or between distinct y values; a mask whose points show
// no spacing (all on one point) is an error.
Mask readMask(const InputTable& table);

// The distance from each point to its nearest trap.
std::vector<double> nearestTrapDistances(const Mask& mask, const Traps& traps);

}  // namespace ortolan
