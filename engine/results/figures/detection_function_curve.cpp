/*
 * Draws the fitted curve over its interval band and returns the finished SVG. The axes are settled
 * first from the data, the frame is built on them, and then come band, curve and legend, in that
 * order so that the curve lies on top of the fill.
 */
#include <plplot.h>

#include <algorithm>
#include <cmath>

#include "engine/results/figures/figures.h"
#include "engine/results/figures/plot_frame.h"

namespace ortolan::figures {

std::string detectionFunctionCurve(const DetectionFunctionCurve& curve, const FigureName& name) {
    // The added 0 keeps the foot of the chance axis in the range even when all values lie well
    // above it.
    std::vector<double> ys(curve.upper);
    ys.push_back(0.0);
    for (double g : curve.g) ys.push_back(g);
    SvgPlot plot(FIGURE_WIDTH, FIGURE_HEIGHT);
    AxisSetup axes;
    axes.x = valueRange(curve.distance, {}, 0.02);
    axes.y = valueRange(ys, {}, 0.05);
    axes.xLabel = "Distance d from the activity centre (metres)";
    axes.yLabel = "Chance of detection g(d) per occasion";
    PlotFrame frame(plot, axes);

    // The band: the upper bounds out and the lower bounds back, over the
    // distances where both are finite.
    plot.beginGroup("band");
    std::vector<PLFLT> bx, by;
    // The shortest length bounds the index, so vectors of unequal length are not read past their
    // ends.
    const std::size_t n = std::min({curve.distance.size(), curve.lower.size(), curve.upper.size()});
    for (std::size_t k = 0; k < n; ++k) {
        if (std::isfinite(curve.distance[k]) && std::isfinite(curve.upper[k]) && std::isfinite(curve.lower[k])) {
            bx.push_back(curve.distance[k]);
            by.push_back(curve.upper[k]);
        }
    }
    // The test precedes the decrement, so n = 3 visits 2, 1, 0 without the unsigned index
    // wrapping. The finite test must match the first loop's, or the halves would differ in length.
    for (std::size_t k = n; k-- > 0;) {
        if (std::isfinite(curve.distance[k]) && std::isfinite(curve.upper[k]) && std::isfinite(curve.lower[k])) {
            bx.push_back(curve.distance[k]);
            by.push_back(curve.lower[k]);
        }
    }
    // Four vertices are two usable distances, the least that enclose an area. The first half of bx
    // and by is the upper edge, the second half the lower edge reversed.
    if (bx.size() >= 4) {
        plcol0(SKY);
        plfill(static_cast<PLINT>(bx.size()), bx.data(), by.data());
        frame.line(std::vector<double>(bx.begin(), bx.begin() + static_cast<std::ptrdiff_t>(bx.size() / 2)),
                   std::vector<double>(by.begin(), by.begin() + static_cast<std::ptrdiff_t>(by.size() / 2)), BLUE,
                   SHORT_DASH, 1.0);
        frame.line(std::vector<double>(bx.begin() + static_cast<std::ptrdiff_t>(bx.size() / 2), bx.end()),
                   std::vector<double>(by.begin() + static_cast<std::ptrdiff_t>(by.size() / 2), by.end()), BLUE,
                   SHORT_DASH, 1.0);
    }
    plot.endGroup();
    plot.beginGroup("curve");
    frame.line(curve.distance, curve.g, BLUE, SOLID, 2.0);
    plot.endGroup();

    const LegendEntry legend[] = {
        {"fitted " + curve.function, BLUE, SOLID, std::nullopt, true, false},
        {"pointwise 95% interval", SKY, std::nullopt, std::nullopt, true, true},
    };
    frame.legend(legend);
    return plot.finish(name);
}

}  // namespace ortolan::figures
