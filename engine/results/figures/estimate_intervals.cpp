/*
 * Draws one row per estimator on a common N axis, with up to two intervals and a mark for the
 * estimate. A first pass collects labels and values for the axes, and a second draws the rows. Row
 * k of the vector lies at y = k + 1 in both the axis range and the drawing, so the two must change
 * together.
 */
#include <algorithm>

#include "engine/results/figures/figures.h"
#include "engine/results/figures/plot_frame.h"

namespace ortolan::figures {
namespace {

// With CAP this keeps the marks apart: in row 1 the log-normal ends span 0.78 to 0.94 and the
// profile ends 1.06 to 1.22, clear of each other and of row 2, which starts at 1.78.
constexpr double OFFSET = 0.14;  // of a row: where each interval runs beside the estimate
constexpr double CAP = 0.08;     // half height of the end marks

void interval(PlotFrame& frame, const Interval& i, double y, Colour colour, LineStyle style) {
    const double xs[] = {i.lower, i.upper};
    const double ys[] = {y, y};
    frame.line(xs, ys, colour, style, 2.0);
    // End marks are solid even for a dashed interval, so that short strokes do not fall into a
    // gap.
    for (double end : {i.lower, i.upper}) {
        const double cx[] = {end, end};
        const double cy[] = {y - CAP, y + CAP};
        frame.line(cx, cy, colour, SOLID, 1.5);
    }
}

}  // namespace

std::string estimateIntervals(const std::vector<EstimateRow>& rows, const FigureName& name) {
    std::vector<double> values;
    std::vector<std::string> labels;
    for (const EstimateRow& r : rows) {
        labels.push_back(r.label);
        if (r.nHat) values.push_back(*r.nHat);
        for (const auto& i : {r.logNormal, r.profile}) {
            if (i) {
                values.push_back(i->lower);
                values.push_back(i->upper);
            }
        }
    }
    // At least one row, so an empty list still gives a y axis with some extent.
    const int count = std::max(static_cast<int>(rows.size()), 1);
    // The height grows with the rows to keep their spacing: 3 rows give 130 + 108 = 238.
    SvgPlot plot(FIGURE_WIDTH, 130 + 36 * count);
    AxisSetup axes;
    axes.x = valueRange(values, {}, 0.06);
    axes.y = {static_cast<double>(count) + 0.5, 0.5};  // first row at the top
    axes.xLabel = "Population size N (animals)";
    axes.yCategories = labels;
    axes.leftMargin = 0.2;
    PlotFrame frame(plot, axes);

    for (std::size_t k = 0; k < rows.size(); ++k) {
        const EstimateRow& r = rows[k];
        const double y = static_cast<double>(k + 1);
        if (r.logNormal) {
            plot.beginGroup("lognormal-intervals");
            interval(frame, *r.logNormal, y - OFFSET, BLUE, SOLID);
            plot.endGroup();
        }
        if (r.profile) {
            plot.beginGroup("profile-intervals");
            interval(frame, *r.profile, y + OFFSET, VERMILLION, LONG_DASH);
            plot.endGroup();
        }
        // Comes after the intervals so that the mark lies on top; a row without an estimate can
        // still show its intervals.
        if (r.nHat) {
            plot.beginGroup("estimates");
            const double x[] = {*r.nHat};
            const double ys[] = {y};
            frame.markers(x, ys, INK, Marker::DIAMOND, true);
            plot.endGroup();
        }
    }
    const LegendEntry legend[] = {
        {"estimate N-hat", INK, std::nullopt, Marker::DIAMOND, true, false},
        {"log-normal 95% interval", BLUE, SOLID, std::nullopt, true, false},
        {"profile likelihood interval", VERMILLION, LONG_DASH, std::nullopt, true, false},
    };
    frame.legend(legend);
    return plot.finish(name);
}

}  // namespace ortolan::figures
