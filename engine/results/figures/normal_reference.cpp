/*
 * Draws the standard normal density and marks where a test statistic falls on it, with the area
 * below the statistic filled and optional values per capture class set on the curve. The x range
 * is fixed first from the statistics, the curve is sampled across it, and the fill reuses those
 * samples. The layers go from back to front (fill, curve, class markers, observed value), so that
 * a later one covers an earlier one.
 */
#include <algorithm>
#include <cmath>

#include "engine/results/figures/figures.h"
#include "engine/results/figures/plot_frame.h"

namespace ortolan::figures {
namespace {

double normalDensity(double z) { return std::exp(-0.5 * z * z) / std::sqrt(2.0 * M_PI); }

}  // namespace

std::string normalReference(const NormalReference& reference, const FigureName& name) {
    // The axis holds -4..4 and every z given, so that a far statistic is
    // still drawn where it lies.
    std::vector<double> zs{-4.0, 4.0};
    if (std::isfinite(reference.z)) zs.push_back(reference.z);
    zs.insert(zs.end(), reference.classZ.begin(), reference.classZ.end());
    SvgPlot plot(FIGURE_WIDTH, FIGURE_HEIGHT);
    AxisSetup axes;
    axes.x = valueRange(zs, {}, 0.02);
    // The peak is about 0.399, so the axis ends near 0.439 and leaves room above the curve.
    axes.y = {0.0, 1.1 * normalDensity(0.0)};
    axes.xLabel = "Standard normal " + reference.statistic;
    axes.yLabel = "Density";
    PlotFrame frame(plot, axes);

    constexpr int STEPS = 240;
    std::vector<double> x, y;
    // Both ends are included, which gives 241 points for 240 steps.
    for (int k = 0; k <= STEPS; ++k) {
        x.push_back(axes.x.low + (axes.x.high - axes.x.low) * k / STEPS);
        y.push_back(normalDensity(x.back()));
    }
    if (std::isfinite(reference.z)) {
        // The lower tail, the probability of a smaller value, as a filled
        // polygon under the curve.
        plot.beginGroup("tail");
        std::vector<double> tx{axes.x.low}, ty{0.0};
        for (std::size_t k = 0; k < x.size() && x[k] <= reference.z; ++k) {
            tx.push_back(x[k]);
            ty.push_back(y[k]);
        }
        // The samples can stop short of z, so the exact edge is added. With an axis of -4.16..4.16
        // and z = 1, the last sample is about 0.971; the polygon then goes on to (1, 0.242) and
        // down to (1, 0).
        const double edge = std::clamp(reference.z, axes.x.low, axes.x.high);
        tx.push_back(edge);
        ty.push_back(normalDensity(edge));
        tx.push_back(edge);
        ty.push_back(0.0);
        frame.polygon(tx, ty, SKY);
        plot.endGroup();
    }
    plot.beginGroup("curve");
    frame.line(x, y, BLUE, SOLID, 2.0);
    plot.endGroup();
    if (!reference.classZ.empty()) {
        std::vector<double> cy;
        for (double z : reference.classZ) cy.push_back(normalDensity(z));
        plot.beginGroup("classes");
        frame.markers(reference.classZ, cy, VERMILLION, Marker::CIRCLE, false);
        plot.endGroup();
    }
    if (std::isfinite(reference.z)) {
        plot.beginGroup("observed");
        frame.verticalLine(reference.z, INK, SOLID, 2.0);
        const double ox[] = {reference.z};
        const double oy[] = {normalDensity(reference.z)};
        frame.markers(ox, oy, INK, Marker::DIAMOND, true);
        plot.endGroup();
    }
    std::vector<LegendEntry> legend = {
        {"standard normal density", BLUE, SOLID, std::nullopt, true, false},
        {"observed " + reference.statistic, INK, SOLID, Marker::DIAMOND, true, false},
        {"probability of a smaller value", SKY, std::nullopt, std::nullopt, true, true},
    };
    if (!reference.classZ.empty()) {
        legend.push_back(
            {reference.statistic + " of each capture class", VERMILLION, std::nullopt, Marker::CIRCLE, false, false});
    }
    frame.legend(legend);
    return plot.finish(name);
}

}  // namespace ortolan::figures
