/*
 * Draws one bar for each capture frequency, with f[k] centred at x = k + 1. The axis ranges are
 * settled first because the frame is built from them, and the label offset is a share of the
 * resulting height.
 */
#include <cmath>
#include <cstdio>

#include "engine/results/figures/figures.h"
#include "engine/results/figures/plot_frame.h"

namespace ortolan::figures {

std::string captureFrequencies(const std::vector<double>& f, const FigureName& name) {
    SvgPlot plot(FIGURE_WIDTH, FIGURE_HEIGHT);
    AxisSetup axes;
    // At least 1, so that an empty f still gives an axis from 0.5 to 1.5.
    const std::size_t t = std::max<std::size_t>(f.size(), 1);
    axes.x = {0.5, static_cast<double>(t) + 0.5};
    std::vector<double> all(f);
    all.push_back(0.0);
    axes.y = valueRange(all, {}, 0.10);
    // Puts the foot of the bars on the axis, whatever margin valueRange left below zero.
    axes.y.low = 0.0;
    axes.xLabel = "Times caught k";
    axes.yLabel = "Animals caught k times, f(k)";
    axes.xTick = t <= 20 ? 1.0 : 0.0;
    PlotFrame frame(plot, axes);

    plot.beginGroup("bars");
    const double lift = 0.03 * (axes.y.high - axes.y.low);
    for (std::size_t k = 0; k < f.size(); ++k) {
        if (!std::isfinite(f[k])) continue;
        const double x = static_cast<double>(k + 1);
        frame.box(x - 0.35, 0.0, x + 0.35, f[k], SKY);
        if (t <= 30) {
            char count[32];
            std::snprintf(count, sizeof count, "%.0f", f[k]);
            frame.text(x, f[k] + lift, count);
        }
    }
    plot.endGroup();
    return plot.finish(name);
}

}  // namespace ortolan::figures
