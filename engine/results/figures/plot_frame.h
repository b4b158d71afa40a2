#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/results/figures/palette.h"
#include "engine/results/figures/svg_plot.h"

namespace ortolan::figures {

// The page of a figure, in points.
constexpr int FIGURE_WIDTH = 640;
constexpr int FIGURE_HEIGHT = 380;

// The plotting area's bottom and top (AxisSetup) for a figure `height`
// points high whose axis label takes `below` points and whose legend takes
// `above`, so that a short figure keeps room for both.
inline double fractionFromBottom(double height, double below) { return below / height; }
inline double fractionToTop(double height, double above) { return 1.0 - above / height; }

struct Range {
    double low = 0.0;
    double high = 1.0;
};

// The range of the finite values (and of `include`, when given), widened by
// `margin` of its width on each side. An empty or one-point range becomes
// a range of width 2 around its value (or [0, 1] when nothing is finite).
Range valueRange(std::span<const double> values, std::span<const double> include = {}, double margin = 0.05);

// Text as PLplot draws it: its escape character '#' is doubled.
std::string plotText(std::string_view text);

struct AxisSetup {
    Range x, y;
    std::string xLabel, yLabel;
    double xTick = 0.0;                    // 0: PLplot chooses
    std::vector<std::string> xCategories;  // names in place of numbers at x = 1, 2, ...
    std::vector<std::string> yCategories;  // names in place of numbers at y = 1, 2, ...
    double leftMargin = 0.11;              // of the page width
    double rightEdge = 0.97;               // of the page width
    double yTick = 0.0;                    // 0: PLplot chooses
    // The plotting area's bottom and top, of the page height; the legend
    // runs above the top.
    double bottom = 0.15;
    double top = 0.89;
    // A map: one unit of x as long on the page as one of y, the shorter
    // range widened about its middle.
    bool equalScale = false;
};

// One entry of a figure's legend: a sample of the line, the marker or the
// filled box that stands for it, and its text.
struct LegendEntry {
    std::string text;
    Colour colour = INK;
    std::optional<LineStyle> line;
    std::optional<Marker> marker;
    bool filled = true;
    bool box = false;
};

// The plotting area of a figure: draws the axes with their labels, and then
// data in world coordinates. Markers are drawn as small polygons sized in
// millimetres on the page, so that they do not depend on a font.
class PlotFrame {
public:
    PlotFrame(SvgPlot& plot, const AxisSetup& setup);

    // A polyline through the finite points; a non-finite point breaks it.
    void line(std::span<const double> x, std::span<const double> y, Colour colour, LineStyle style, double width = 1.5);
    void markers(std::span<const double> x, std::span<const double> y, Colour colour, Marker marker, bool filled);
    void verticalLine(double x, Colour colour, LineStyle style, double width = 1.5);
    void horizontalLine(double y, Colour colour, LineStyle style, double width = 1.5);
    // A box from (x0, y0) to (x1, y1), filled and outlined in ink.
    void box(double x0, double y0, double x1, double y1, Colour fill, bool hatched = false);
    // A polygon through the plottable points, filled, without an outline.
    void polygon(std::span<const double> x, std::span<const double> y, Colour fill);
    // Text at (x, y); `just` 0 is left-aligned, 0.5 centred, 1 right-aligned.
    void text(double x, double y, std::string_view text, double just = 0.5, Colour colour = INK);
    // The legend, one row above the plotting area.
    void legend(std::span<const LegendEntry> entries);

    Range x() const { return x_; }
    Range y() const { return y_; }

private:
    void marker(double x, double y, Colour colour, Marker kind, bool filled, double xPerMm, double yPerMm);

    SvgPlot& plot_;
    Range x_, y_;
    double xPerMm_ = 1.0;  // world units per millimetre on the page
    double yPerMm_ = 1.0;
};

// The axes of a chart of population sizes, one row per item and the first
// at the top, in a figure `height` points high: room for the x axis label
// below and two rows of legend above, x over the finite `values`.
AxisSetup populationRowAxes(int height, std::span<const double> values, std::vector<std::string> labels,
                            double leftMargin);

// Where each of a row's two intervals runs, above and below its estimate,
// in rows.
constexpr double ROW_INTERVAL_OFFSET = 0.14;

// An interval of a row chart at height `y`: a line from `low` to `high`
// with an end mark at each end.
void rowInterval(PlotFrame& frame, double low, double high, double y, Colour colour, LineStyle style);

// A panel beside a row chart (`rows`), its rows level with the chart's,
// from `leftMargin` to the right edge of the page, x over `x`.
AxisSetup besideRowAxes(const AxisSetup& rows, Range x, std::string xLabel, double xTick, double leftMargin);

}  // namespace ortolan::figures
