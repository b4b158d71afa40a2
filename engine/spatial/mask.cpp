/*
 * Makes the grid of points over which the fit sums, either laid out around the traps or read from
 * a table. Both ways end in the same Mask, with the cell area derived from the spacing in hectares
 * while coordinates stay in metres. One nearest-trap search serves both the choice of grid points
 * and the distances reported later.
 */
#include "engine/spatial/mask.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/spatial/spatial_data_error.h"

namespace ortolan {

namespace {

// Squared distance to the nearest trap, which spares a root for each trap; infinity when there are
// no traps.
double nearestSquared(double px, double py, const Traps& traps) {
    double best = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < traps.size(); ++k) {
        const double dx = px - traps.x[k];
        const double dy = py - traps.y[k];
        best = std::min(best, dx * dx + dy * dy);
    }
    return best;
}

// The smallest positive gap between the distinct values; infinity when
// there is one value only.
double smallestGap(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    double gap = std::numeric_limits<double>::infinity();
    for (size_t k = 1; k < values.size(); ++k) {
        if (values[k] > values[k - 1]) gap = std::min(gap, values[k] - values[k - 1]);
    }
    return gap;
}

}  // namespace

Mask buildMask(const Traps& traps, double buffer, int32_t nx) {
    if (traps.size() == 0) throw SpatialDataError("The mask cannot be built: there are no traps.");
    // Written as !(buffer > 0.0) so that a NaN buffer is refused too.
    if (!(buffer > 0.0) || nx < 1) throw SpatialDataError("The mask cannot be built: buffer and nx must be positive.");
    const auto [xmin, xmax] = std::minmax_element(traps.x.begin(), traps.x.end());
    const auto [ymin, ymax] = std::minmax_element(traps.y.begin(), traps.y.end());
    Mask mask;
    // The longer side of the traps' extent sets the spacing for both axes. Traps spanning 200 m by
    // 100 m with buffer 100 and nx 64 give (200 + 200) / 64 = 6.25 m, a cell of 39.0625 square
    // metres or 0.00390625 ha.
    mask.spacing = (std::max(*xmax - *xmin, *ymax - *ymin) + 2.0 * buffer) / nx;
    mask.cellArea = mask.spacing * mask.spacing / SQUARE_METRES_PER_HECTARE;
    const double x0 = *xmin - buffer;
    const double y0 = *ymin - buffer;
    const double limit = buffer * buffer;
    for (int32_t j = 0; j < nx; ++j) {
        const double py = y0 + (j + 0.5) * mask.spacing;
        for (int32_t i = 0; i < nx; ++i) {
            const double px = x0 + (i + 0.5) * mask.spacing;
            // The grid is square, so along the shorter side it runs past the buffer; this test
            // drops those points and the corners.
            if (nearestSquared(px, py, traps) <= limit) {
                mask.x.push_back(px);
                mask.y.push_back(py);
            }
        }
    }
    return mask;
}

Mask readMask(const InputTable& table) {
    const size_t xColumn = table.column({"x"});
    const size_t yColumn = table.column({"y"});
    Mask mask;
    for (size_t row = 0; row < table.rowCount(); ++row) {
        mask.x.push_back(table.coordinate(row, xColumn));
        mask.y.push_back(table.coordinate(row, yColumn));
    }
    if (mask.size() == 0) throw SpatialDataError("The mask of " + table.source() + " holds no points.");
    // Points on one straight line along an axis have an infinite gap on the other axis, and the
    // minimum then takes the finite one. Only when both are infinite is there no spacing.
    mask.spacing = std::min(smallestGap(mask.x), smallestGap(mask.y));
    if (!std::isfinite(mask.spacing)) {
        throw SpatialDataError("The mask of " + table.source() + " shows no spacing: its points all lie on one point.");
    }
    mask.cellArea = mask.spacing * mask.spacing / SQUARE_METRES_PER_HECTARE;
    return mask;
}

std::vector<double> nearestTrapDistances(const Mask& mask, const Traps& traps) {
    std::vector<double> d(mask.size());
    for (size_t m = 0; m < mask.size(); ++m) d[m] = std::sqrt(nearestSquared(mask.x[m], mask.y[m], traps));
    return d;
}

}  // namespace ortolan
