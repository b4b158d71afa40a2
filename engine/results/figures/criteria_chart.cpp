/*
 * Draws one bar per model from a zero baseline and sets the chosen model apart by colour and by
 * group role. The value range has to be known before the frame is built, and the legend goes on
 * after the bars.
 */
#include <cmath>
#include <cstdio>

#include "engine/results/figures/figures.h"
#include "engine/results/figures/plot_frame.h"

namespace ortolan::figures {

std::string criteriaChart(const Criteria& criteria, const FigureName& name) {
    SvgPlot plot(FIGURE_WIDTH, FIGURE_HEIGHT);
    AxisSetup axes;
    const std::size_t count = std::max<std::size_t>(criteria.models.size(), 1);
    axes.x = {0.5, static_cast<double>(count) + 0.5};
    std::vector<double> all(criteria.values);
    // The range takes in 0, where the bars start, and 1, the height the label gives the chosen
    // model.
    all.push_back(0.0);
    all.push_back(1.0);
    axes.y = valueRange(all, {}, 0.14);
    axes.xLabel = "Model";
    axes.yLabel = "Criterion (scaled, chosen model 1)";
    axes.xCategories = criteria.models;
    PlotFrame frame(plot, axes);

    const double lift = 0.04 * (axes.y.high - axes.y.low);
    for (std::size_t m = 0; m < criteria.models.size() && m < criteria.values.size(); ++m) {
        const double v = criteria.values[m];
        if (!std::isfinite(v)) continue;
        // With chosen at -1 no index matches, and all bars are drawn grey.
        const bool chosen = static_cast<int>(m) == criteria.chosen;
        const double x = static_cast<double>(m + 1);
        plot.beginGroup(chosen ? "chosen" : "bars");
        frame.box(x - 0.35, 0.0, x + 0.35, v, chosen ? BLUE : LIGHT_GREY, chosen);
        char value[32];
        std::snprintf(value, sizeof value, "%.2f", v);
        // The label goes beyond the end of the bar: with a lift of 0.06, a value of -0.2 is
        // labelled at -0.26.
        frame.text(x, v >= 0.0 ? v + lift : v - lift, value);
        plot.endGroup();
    }
    const LegendEntry legend[] = {
        {"criterion of a model", LIGHT_GREY, std::nullopt, std::nullopt, true, true},
        {"chosen model", BLUE, std::nullopt, std::nullopt, true, true},
    };
    frame.legend(legend);
    return plot.finish(name);
}

}  // namespace ortolan::figures
