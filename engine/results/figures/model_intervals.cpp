/*
 * Draws a list of models as two panels that share their rows: population estimates with their
 * intervals on the left, Akaike weights as bars on the right. The values of the rows fix the x
 * axis first, then the left frame is built and filled and its legend placed, and a second frame
 * takes over the page for the weights. Drawing goes to PLplot's current window, so the left panel
 * has to be finished before the second frame is constructed.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/results/figures/figures.h"
#include "engine/results/figures/plot_frame.h"

namespace ortolan::figures {
namespace {

// Rows lie 1 apart, so a bar fills 0.56 of its row and 0.44 stays free between neighbours.
constexpr double BAR = 0.28;    // half height of a weight bar
constexpr double SPLIT = 0.70;  // of the page width: where the N panel ends
constexpr double WEIGHTS_LEFT = 0.75;

void interval(PlotFrame& frame, const Interval& i, double y, Colour colour, LineStyle style) {
    rowInterval(frame, i.lower, i.upper, y, colour, style);
}

void drawRow(SvgPlot& plot, PlotFrame& frame, const ModelRow& r, double y) {
    if (r.logNormal) {
        plot.beginGroup(r.average ? "average" : "lognormal-intervals");
        interval(frame, *r.logNormal, y - ROW_INTERVAL_OFFSET, r.average ? GREEN : BLUE,
                 r.average ? SHORT_DASH : SOLID);
        plot.endGroup();
    }
    if (r.profile) {
        plot.beginGroup("profile-intervals");
        interval(frame, *r.profile, y + ROW_INTERVAL_OFFSET, VERMILLION, LONG_DASH);
        plot.endGroup();
    }
    // Without an estimate the 0.0 is a mere filler: the marker is drawn under the test below.
    const double x[] = {r.nHat.value_or(0.0)};
    const double ys[] = {y};
    if (r.nHat) {
        plot.beginGroup(r.average ? "average" : "estimates");
        frame.markers(x, ys, r.average ? GREEN : INK, r.average ? Marker::SQUARE : Marker::DIAMOND, true);
        plot.endGroup();
    } else {
        plot.beginGroup("no-estimate");
        frame.text((frame.x().low + frame.x().high) / 2.0, y, "no estimate", 0.5, GREY);
        plot.endGroup();
    }
}

void drawWeight(PlotFrame& frame, double weight, double y) {
    if (!std::isfinite(weight)) return;
    // The bar is held to the axis 0..1, while the label prints the weight as given. A weight of
    // 0.62 gets its text ending at 0.59, one of 0.2 gets it starting at 0.23.
    const double shown = std::clamp(weight, 0.0, 1.0);
    frame.box(0.0, y - BAR, shown, y + BAR, SKY);
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", weight);
    // Inside the end of a long bar, beyond the end of a short one.
    if (shown > 0.6) {
        frame.text(shown - 0.03, y, text, 1.0);
    } else {
        frame.text(shown + 0.03, y, text, 0.0);
    }
}

}  // namespace

std::string modelIntervals(const std::vector<ModelRow>& rows, const FigureName& name) {
    std::vector<double> values;
    std::vector<std::string> labels;
    for (const ModelRow& r : rows) {
        labels.push_back(r.label);
        if (r.nHat) values.push_back(*r.nHat);
        for (const auto& i : {r.logNormal, r.profile}) {
            if (i) {
                values.push_back(i->lower);
                values.push_back(i->upper);
            }
        }
    }
    // An empty list is sized as one row, 166 high; three rows give 238.
    const int count = std::max(static_cast<int>(rows.size()), 1);
    const int height = 130 + 36 * count;
    SvgPlot plot(FIGURE_WIDTH, height);
    AxisSetup axes = populationRowAxes(height, values, labels, 0.2);
    // Set before the frame is built, because the constructor reads the edge once.
    axes.rightEdge = SPLIT;
    PlotFrame frame(plot, axes);
    for (std::size_t k = 0; k < rows.size(); ++k) drawRow(plot, frame, rows[k], static_cast<double>(k + 1));
    std::vector<LegendEntry> legend = {
        {"N-hat", INK, std::nullopt, Marker::DIAMOND, true, false},
        {"log-normal 95%", BLUE, SOLID, std::nullopt, true, false},
    };
    if (std::any_of(rows.begin(), rows.end(), [](const ModelRow& r) { return r.profile.has_value(); })) {
        legend.push_back({"profile likelihood", VERMILLION, LONG_DASH, std::nullopt, true, false});
    }
    if (std::any_of(rows.begin(), rows.end(), [](const ModelRow& r) { return r.average; })) {
        legend.push_back({"model average", GREEN, SHORT_DASH, Marker::SQUARE, true, false});
    }
    frame.legend(legend);

    // The weights: a panel of their own, row beside row.
    PlotFrame weights(plot, besideRowAxes(axes, {0.0, 1.0}, "Akaike weight", 0.5, WEIGHTS_LEFT));
    plot.beginGroup("weights");
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // A row without a weight stays blank but keeps its place.
        if (rows[k].weight) drawWeight(weights, *rows[k].weight, static_cast<double>(k + 1));
    }
    plot.endGroup();
    return plot.finish(name);
}

}  // namespace ortolan::figures
