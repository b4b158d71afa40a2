/*
 * Draws one row per estimator on a shared N axis. A first pass over the rows gathers labels and
 * every number to be shown, from which the axes are made; a second pass draws the intervals and
 * markers at the row's height. The legend is put together last, from what the figure holds.
 */
#include <algorithm>

#include "engine/results/figures/figures.h"
#include "engine/results/figures/plot_frame.h"

namespace ortolan::figures {
namespace {

void interval(PlotFrame& frame, const Interval& i, double y, Colour colour, LineStyle style) {
    rowInterval(frame, i.lower, i.upper, y, colour, style);
}

}  // namespace

std::string estimateIntervals(const EstimatesFigure& figure, const FigureName& name) {
    const std::vector<EstimateRow>& rows = figure.rows;
    std::vector<double> values;
    std::vector<std::string> labels;
    for (const EstimateRow& r : rows) {
        // The asterisk ties the label to the legend entry added below for a suggested row.
        labels.push_back(r.suggested ? "* " + r.label : r.label);
        if (r.nHat) values.push_back(*r.nHat);
        for (const auto& i : {r.logNormal, r.profile}) {
            if (i) {
                values.push_back(i->lower);
                values.push_back(i->upper);
            }
        }
    }
    // Included in the range so that the reference line falls within the axis even when it lies
    // outside the estimates.
    if (figure.animalsCaught) values.push_back(*figure.animalsCaught);
    // With no rows the height is still that of one, 150 + 40 = 190; three rows give 270.
    const int count = std::max(static_cast<int>(rows.size()), 1);
    const int height = 150 + 40 * count;
    SvgPlot plot(FIGURE_WIDTH, height);
    const AxisSetup axes = populationRowAxes(height, values, labels, 0.27);
    PlotFrame frame(plot, axes);

    if (figure.animalsCaught) {
        plot.beginGroup("animals-caught");
        frame.verticalLine(*figure.animalsCaught, GREY, SHORT_DASH, 1.5);
        plot.endGroup();
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const EstimateRow& r = rows[k];
        // Rows sit at 1, 2, 3 and so on, in the order of labels.
        const double y = static_cast<double>(k + 1);
        if (r.logNormal) {
            plot.beginGroup("lognormal-intervals");
            // The two intervals are shifted to opposite sides of the row so that they do not cover
            // each other, and the marker, drawn after them, stays on the centre.
            interval(frame, *r.logNormal, y - ROW_INTERVAL_OFFSET, BLUE, SOLID);
            plot.endGroup();
        }
        if (r.profile) {
            plot.beginGroup("profile-intervals");
            interval(frame, *r.profile, y + ROW_INTERVAL_OFFSET, VERMILLION, LONG_DASH);
            plot.endGroup();
        }
        if (r.nHat) {
            plot.beginGroup(r.suggested ? "suggested" : "estimates");
            const double x[] = {*r.nHat};
            const double ys[] = {y};
            frame.markers(x, ys, r.suggested ? GREEN : INK, r.suggested ? Marker::SQUARE : Marker::DIAMOND, true);
            plot.endGroup();
        }
    }
    std::vector<LegendEntry> legend = {
        {"N-hat", INK, std::nullopt, Marker::DIAMOND, true, false},
        {"log-normal 95%", BLUE, SOLID, std::nullopt, true, false},
        {"profile likelihood 95%", VERMILLION, LONG_DASH, std::nullopt, true, false},
    };
    // Listed only when some row carries the marker.
    if (std::any_of(rows.begin(), rows.end(), [](const EstimateRow& r) { return r.suggested; })) {
        legend.push_back({"* suggested by model selection", GREEN, std::nullopt, Marker::SQUARE, true, false});
    }
    if (figure.animalsCaught) legend.push_back({"animals caught", GREY, SHORT_DASH, std::nullopt, true, false});
    frame.legend(legend);
    return plot.finish(name);
}

}  // namespace ortolan::figures
