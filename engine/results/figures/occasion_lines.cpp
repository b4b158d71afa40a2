/*
 * Draws three series of per-occasion counts as lines with markers on shared axes and returns the
 * finished SVG text. A first pass over the series finds the longest one and gathers the values,
 * because the axes must be fixed before the frame is built. A second pass draws each series in a
 * group of its own and adds its legend entry from the same style.
 */
#include <algorithm>

#include "engine/results/figures/figures.h"
#include "engine/results/figures/plot_frame.h"

namespace ortolan::figures {
namespace {

std::vector<double> occasions(std::size_t count) {
    std::vector<double> x(count);
    for (std::size_t j = 0; j < count; ++j) x[j] = static_cast<double>(j + 1);
    return x;
}

}  // namespace

std::string occasionLines(const OccasionCounts& counts, const FigureName& name) {
    struct Line {
        const std::vector<double>& values;
        const char* role;
        const char* text;
        SeriesStyle style;
    };
    const Line lines[] = {
        {counts.n, "n", "n(j), caught", SERIES_STYLES[0]},
        {counts.u, "u", "u(j), caught for the first time", SERIES_STYLES[1]},
        {counts.M, "M", "M(j), marked before occasion j", SERIES_STYLES[2]},
    };
    std::size_t last = 1;
    // The 0 keeps the range defined when the series are empty: valueRange then returns [-1, 1],
    // and the axis runs from 0 to 1.
    std::vector<double> all{0.0};
    for (const Line& l : lines) {
        last = std::max(last, l.values.size());
        all.insert(all.end(), l.values.begin(), l.values.end());
    }

    SvgPlot plot(FIGURE_WIDTH, FIGURE_HEIGHT);
    AxisSetup axes;
    // Half an occasion stays free at each end, so 5 occasions span 0.5 to 5.5.
    axes.x = {0.5, static_cast<double>(last) + 0.5};
    axes.y = valueRange(all, {}, 0.06);
    axes.y.low = 0.0;
    axes.xLabel = "Occasion j";
    axes.yLabel = "Animals";
    axes.xTick = last <= 20 ? 1.0 : 0.0;
    PlotFrame frame(plot, axes);

    std::vector<LegendEntry> legend;
    for (const Line& l : lines) {
        const std::vector<double> x = occasions(l.values.size());
        plot.beginGroup(l.role);
        frame.line(x, l.values, l.style.colour, l.style.line);
        frame.markers(x, l.values, l.style.colour, l.style.marker, l.style.filled);
        plot.endGroup();
        legend.push_back({l.text, l.style.colour, l.style.line, l.style.marker, l.style.filled, false});
    }
    frame.legend(legend);
    return plot.finish(name);
}

}  // namespace ortolan::figures
