/*
 * Derives each grid's area from a density fit and samples the fitted density over a range of
 * square-grid areas, the range coming from the finite results of gridAreas.
 */
#include "engine/density/density_curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ortolan {

std::vector<double> gridAreas(const DensityFit& fit) {
    std::vector<double> areas;
    for (const float b : fit.b) areas.push_back(b > 0.0f ? std::numbers::pi / static_cast<double>(b) : NAN);
    return areas;
}

std::vector<DensityCurvePoint> squareGridCurve(const DensityFit& fit) {
    if (fit.zeroVariance || fit.stripBeyondLimit || fit.fitted.empty()) return {};
    std::vector<double> areas;
    for (const double area : gridAreas(fit)) {
        // NaN compares false with everything, so one left in would make the minmax_element ends
        // meaningless.
        if (std::isfinite(area)) areas.push_back(area);
    }
    if (areas.size() < 2) return {};
    const auto [low, high] = std::minmax_element(areas.begin(), areas.end());
    constexpr int STEPS = 60;
    std::vector<DensityCurvePoint> curve;
    for (int k = 0; k <= STEPS; ++k) {
        // Grid areas 100 and 200 give 80 at k = 0 and 240 at k = 60.
        const double area = 0.8 * *low + (1.2 * *high - 0.8 * *low) * k / STEPS;
        const double density = fit.D * (1.0 + 4.0 * fit.W / std::sqrt(area) + std::numbers::pi * fit.W * fit.W / area);
        curve.push_back({area, density});
    }
    return curve;
}

}  // namespace ortolan
