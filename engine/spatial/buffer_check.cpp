/*
 * Decides whether the fitted chance of detection has died away at the edge of the mask and, if
 * not, searches outward for a buffer that is wide enough. The test uses the mask points the model
 * already holds, while the search evaluates new points on a contour around the traps at growing
 * distances. The result is a warning text or nothing.
 */
#include "engine/spatial/buffer_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/spatial/spatial_fit.h"

namespace ortolan {

namespace {

constexpr int32_t DIRECTIONS = 16;
constexpr double BUFFER_STEP = 10.0;
// Ends the search when the chance of detection falls too slowly to reach the share.
constexpr int32_t MAX_STEPS = 1000;

// The greatest p.(x) over the points at distance b from the traps: the
// points b from a trap in each direction that lie no nearer another trap.
double edgeProbability(const SpatialLikelihood& model, std::span<const double> link, double b) {
    const std::span<const double> tx = model.trapX(), ty = model.trapY();
    std::vector<double> x, y;
    for (size_t k = 0; k < tx.size(); ++k) {
        for (int32_t d = 0; d < DIRECTIONS; ++d) {
            const double angle = 2.0 * std::numbers::pi * d / DIRECTIONS;
            const double px = tx[k] + b * std::cos(angle), py = ty[k] + b * std::sin(angle);
            bool outside = true;
            for (size_t j = 0; j < tx.size() && outside; ++j) {
                const double dx = px - tx[j], dy = py - ty[j];
                // The trap a point was built from is tested too, and rounding can put the point a
                // hair nearer than b; the small tolerance keeps such points.
                outside = dx * dx + dy * dy >= b * b * (1.0 - 1e-9);
            }
            if (outside) {
                x.push_back(px);
                y.push_back(py);
            }
        }
    }
    const std::vector<double> p = model.detectedProbability(link, x, y);
    return p.empty() ? 0.0 : *std::max_element(p.begin(), p.end());
}

std::string shown(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

}  // namespace

std::optional<std::string> checkBuffer(const SpatialLikelihood& model, std::span<const double> link, double buffer) {
    const Mask& mask = model.mask();
    // An empty mask has to leave here, because the maxima below are dereferenced without a test.
    if (mask.size() == 0) return std::nullopt;
    Traps traps;
    traps.x.assign(model.trapX().begin(), model.trapX().end());
    traps.y.assign(model.trapY().begin(), model.trapY().end());
    traps.id.resize(traps.x.size());
    const std::vector<double> nearest = nearestTrapDistances(mask, traps);
    const std::vector<double> p = model.detectedProbability(link);
    const double farthest = *std::max_element(nearest.begin(), nearest.end());
    const double greatest = *std::max_element(p.begin(), p.end());
    double edge = 0.0;
    for (size_t m = 0; m < mask.size(); ++m) {
        if (nearest[m] >= farthest - mask.spacing) edge = std::max(edge, p[m]);
    }
    // Written as a negation so that a greatest value that is not a number also returns; past this
    // line the division by greatest in the message is defined.
    if (!(greatest > 0.0) || edge <= EDGE_SHARE * greatest) return std::nullopt;

    const double from = buffer > 0.0 ? buffer : farthest;
    // Rounds up to a whole step: 95 starts at 100. A buffer of 100 also starts at 100, but the
    // test for wanted > from passes over it, so 110 is the first distance tried.
    double wanted = std::ceil(from / BUFFER_STEP) * BUFFER_STEP;
    for (int32_t k = 0; k < MAX_STEPS; ++k, wanted += BUFFER_STEP) {
        if (wanted > from && edgeProbability(model, link, wanted) <= EDGE_SHARE * greatest) break;
    }
    return "The mask's edge is too close to the traps for the fitted detection: the chance of detection there is " +
           shown(edge / greatest, 3) + " of its greatest (above " + shown(EDGE_SHARE, 2) + "); a buffer of " +
           shown(wanted, 0) + " m would do.";
}

}  // namespace ortolan
