/*
 * Draws a two-panel chart that compares estimators over simulation runs. The left panel shows each
 * mean with its SD interval and, if known, its mean SE interval against the true value; the right
 * panel shows coverage as bars. Both panels are frames on one SvgPlot, and item k sits at y = k +
 * 1 in both, which keeps the rows level.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/results/figures/figures.h"
#include "engine/results/figures/plot_frame.h"

namespace ortolan::figures {
namespace {

// Rows are 1 apart, so bars 0.56 high leave a gap of 0.44 between them.
constexpr double BAR = 0.28;    // half height of a coverage bar
constexpr double SPLIT = 0.68;  // of the page width: where the N panel ends
constexpr double COVERAGE_LEFT = 0.74;
constexpr double NOMINAL = 95.0;

}  // namespace

std::string simulationPerformance(const std::vector<EstimatorPerformance>& rows, double trueN, const FigureName& name) {
    // Starting with the true value keeps its line inside the x range even when the intervals all
    // miss it.
    std::vector<double> values{trueN};
    std::vector<std::string> labels;
    for (const EstimatorPerformance& r : rows) {
        labels.push_back(r.label);
        values.push_back(r.mean - r.sd);
        values.push_back(r.mean + r.sd);
        if (r.meanSe) {
            values.push_back(r.mean - *r.meanSe);
            values.push_back(r.mean + *r.meanSe);
        }
    }
    // An empty list still gets the height of one row, 190 points; three rows give 270.
    const int count = std::max(static_cast<int>(rows.size()), 1);
    const int height = 150 + 40 * count;
    SvgPlot plot(FIGURE_WIDTH, height);
    AxisSetup axes = populationRowAxes(height, values, labels, 0.25);
    axes.rightEdge = SPLIT;
    PlotFrame frame(plot, axes);

    plot.beginGroup("true-value");
    frame.verticalLine(trueN, GREY, SHORT_DASH, 1.8);
    plot.endGroup();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const EstimatorPerformance& r = rows[k];
        const double y = static_cast<double>(k + 1);
        plot.beginGroup("sd-intervals");
        // Row 1 has its SD interval at 0.86 and its SE interval at 1.14, so the two do not cover
        // each other or the mean at 1.
        rowInterval(frame, r.mean - r.sd, r.mean + r.sd, y - ROW_INTERVAL_OFFSET, BLUE, SOLID);
        plot.endGroup();
        if (r.meanSe) {
            plot.beginGroup("se-intervals");
            rowInterval(frame, r.mean - *r.meanSe, r.mean + *r.meanSe, y + ROW_INTERVAL_OFFSET, VERMILLION, LONG_DASH);
            plot.endGroup();
        }
        plot.beginGroup("means");
        const double x[] = {r.mean};
        const double ys[] = {y};
        frame.markers(x, ys, INK, Marker::DIAMOND, true);
        plot.endGroup();
    }
    const LegendEntry legend[] = {
        {"mean N-hat", INK, std::nullopt, Marker::DIAMOND, true, false},
        {"+- SD of N-hat", BLUE, SOLID, std::nullopt, true, false},
        {"+- mean SE", VERMILLION, LONG_DASH, std::nullopt, true, false},
        {"true N", GREY, SHORT_DASH, std::nullopt, true, false},
    };
    // The legend belongs to the left frame and is drawn before the second frame is made, because a
    // PLplot stream has one current viewport at a time.
    frame.legend(legend);

    // The coverage: a panel of its own, row beside row, 0 to 100 percent.
    PlotFrame coverage(plot, besideRowAxes(axes, {0.0, 100.0}, "Coverage (%)", 50.0, COVERAGE_LEFT));
    plot.beginGroup("coverage");
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (!rows[k].coverage || !std::isfinite(*rows[k].coverage)) continue;
        const double y = static_cast<double>(k + 1);
        // Only the bar is held to 0..100; the number beside it is the value as given.
        const double shown = std::clamp(*rows[k].coverage, 0.0, 100.0);
        coverage.box(0.0, y - BAR, shown, y + BAR, SKY);
        char text[16];
        std::snprintf(text, sizeof text, "%.0f", *rows[k].coverage);
        // A long bar carries its number inside, a short one after its end, so the text stays in
        // the panel: 93.4 puts "93" up to 90.4, and 40 starts its text at 43.
        if (shown > 60.0)
            coverage.text(shown - 3.0, y, text, 1.0);
        else
            coverage.text(shown + 3.0, y, text, 0.0);
    }
    plot.endGroup();
    // Drawn after the bars, which would otherwise hide the line.
    plot.beginGroup("nominal");
    coverage.verticalLine(NOMINAL, INK, SHORT_DASH, 1.5);
    plot.endGroup();
    return plot.finish(name);
}

}  // namespace ortolan::figures
