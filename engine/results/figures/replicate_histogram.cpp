/*
 * Sorts the finite replicate values into bins of a round width and draws them as bars, with
 * vertical lines for the true value and the average when given. The bins come first, since the
 * axes depend on their counts and edges. Both reference values also widen the x axis, so their
 * lines stay in view even outside the bars.
 */
#include <algorithm>
#include <cmath>

#include "engine/results/figures/figures.h"
#include "engine/results/figures/plot_frame.h"

namespace ortolan::figures {
namespace {

// A bin width of 1, 2 or 5 times a power of ten that gives about `bins`
// bins over `span`.
double roundWidth(double span, int bins) {
    // The span must be above 0 for the logarithm, which valueRange ensures for ordinary values. A
    // span of 37 in 10 bins gives 3.7, rounded up to 5; 7 would go up to 10.
    const double raw = span / bins;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double step : {1.0, 2.0, 5.0}) {
        if (step * power >= raw) return step * power;
    }
    return 10.0 * power;
}

}  // namespace

std::string replicateHistogram(const Histogram& histogram, const FigureName& name) {
    std::vector<double> values;
    for (double v : histogram.values) {
        if (std::isfinite(v)) values.push_back(v);
    }
    // About the square root of the count of bins (Sturges' rule is too
    // coarse for the thousands of replicates a simulation may run), 5 to 30.
    const int bins = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(values.size()))), 5, 30);
    const Range span = valueRange(values, {}, 0.0);
    const double width = roundWidth(span.high - span.low, bins);
    // Bin edges fall on multiples of the width: a lowest value of 12 with width 5 starts the first
    // bin at 10.
    const double first = std::floor(span.low / width) * width;
    std::vector<double> counts;
    for (double v : values) {
        const double bin = std::floor((v - first) / width);
        // Written as a negation so that NaN is rejected too. The check comes before the cast and
        // the resize, so it also bounds how far counts can grow.
        if (!(bin >= 0.0 && bin <= 4.0 * bins)) continue;  // beyond the plotted range
        const auto at = static_cast<std::size_t>(bin);
        if (at >= counts.size()) counts.resize(at + 1, 0.0);
        counts[at] += 1.0;
    }

    // With no bins filled, the axis still covers one bin width.
    std::vector<double> xs{first, first + width * static_cast<double>(std::max<std::size_t>(counts.size(), 1))};
    if (histogram.trueValue) xs.push_back(*histogram.trueValue);
    if (histogram.average) xs.push_back(*histogram.average);
    std::vector<double> ys(counts);
    ys.push_back(0.0);
    ys.push_back(1.0);

    SvgPlot plot(FIGURE_WIDTH, FIGURE_HEIGHT);
    AxisSetup axes;
    axes.x = valueRange(xs, {}, 0.04);
    axes.y = valueRange(ys, {}, 0.06);
    axes.y.low = 0.0;
    axes.xLabel = histogram.valueLabel;
    axes.yLabel = "Replicates";
    PlotFrame frame(plot, axes);

    plot.beginGroup("bars");
    for (std::size_t b = 0; b < counts.size(); ++b) {
        if (counts[b] <= 0.0) continue;
        const double x0 = first + width * static_cast<double>(b);
        frame.box(x0, 0.0, x0 + width, counts[b], SKY);
    }
    plot.endGroup();
    if (histogram.trueValue) {
        plot.beginGroup("true-value");
        frame.verticalLine(*histogram.trueValue, INK, SOLID, 2.2);
        plot.endGroup();
    }
    if (histogram.average) {
        plot.beginGroup("average");
        frame.verticalLine(*histogram.average, VERMILLION, LONG_DASH, 2.2);
        plot.endGroup();
    }
    const LegendEntry legend[] = {
        {"replicates per bin", SKY, std::nullopt, std::nullopt, true, true},
        {"true N", INK, SOLID, std::nullopt, true, false},
        {"average of the estimates", VERMILLION, LONG_DASH, std::nullopt, true, false},
    };
    frame.legend(legend);
    return plot.finish(name);
}

}  // namespace ortolan::figures
