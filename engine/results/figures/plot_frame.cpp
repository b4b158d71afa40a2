/*
 * Sets up a PLplot viewport with axes, grid and labels, and draws lines, markers, boxes, text and
 * a legend in it. Free helpers choose axis ranges and lay out panels whose rows are categories;
 * their AxisSetup goes to the PlotFrame constructor, which makes its viewport and window the
 * current ones. The drawing methods rely on that global PLplot state, so a frame must be used
 * before the next one is built. Coordinates are filtered and pulled in near the window before they
 * reach PLplot.
 */
#include "engine/results/figures/plot_frame.h"

#include <plplot.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ortolan::figures {
namespace {

constexpr double MARKER_RADIUS_MM = 1.3;
constexpr double TEXT_SCALE = 0.95;

// The scale carries a sign: on an axis that runs downwards, such as one of rows from 3.5 to 0.5, y
// is negative, which keeps marker outlines upright on the page.
struct WorldPerMm {
    double x, y;
};

// World units per millimetre of the current viewport and window.
WorldPerMm worldPerMm() {
    // The viewport comes as fractions and the page in millimetres. A window of 0..100 over the
    // fractions 0.1..0.9 of a page 200 mm wide gives 100 / (0.8 * 200) = 0.625 units per
    // millimetre.
    PLFLT vx0, vx1, vy0, vy1, wx0, wx1, wy0, wy1, sx0, sx1, sy0, sy1;
    plgvpd(&vx0, &vx1, &vy0, &vy1);
    plgvpw(&wx0, &wx1, &wy0, &wy1);
    plgspa(&sx0, &sx1, &sy0, &sy1);
    return {(wx1 - wx0) / ((vx1 - vx0) * (sx1 - sx0)), (wy1 - wy0) / ((vy1 - vy0) * (sy1 - sy0))};
}

// Values beyond this magnitude are left out like non-finite ones: PLplot
// turns world coordinates into integers of the page.
constexpr double LARGEST_PLOTTED = 1e30;

bool plottable(double v) { return std::isfinite(v) && std::fabs(v) <= LARGEST_PLOTTED; }

// A coordinate pulled in to within 100 window widths of the window, so that
// PLplot's integer page coordinates cannot overflow; a line to a point far
// outside still leaves the window where it did, or nearly.
double nearWindow(double v, double low, double high) {
    // An axis may run backwards, hence fabs here and min and max below. For a window of 0..10, or
    // 10..0, v is held to -1000..1010.
    const double span = 100.0 * std::fabs(high - low);
    return std::clamp(v, std::min(low, high) - span, std::max(low, high) + span);
}

// Draws the runs of finite points of (x, y) as polylines.
void finiteRuns(std::span<const double> x, std::span<const double> y) {
    const std::size_t n = std::min(x.size(), y.size());
    PLFLT wx0, wx1, wy0, wy1;
    plgvpw(&wx0, &wx1, &wy0, &wy1);
    std::vector<PLFLT> rx, ry;
    // A point that cannot be plotted breaks the line instead of being bridged: y values 1, 2, NaN,
    // 3, 4, 5 give polylines of two and three points. A lone point between gaps draws nothing.
    auto flush = [&] {
        if (rx.size() >= 2) plline(static_cast<PLINT>(rx.size()), rx.data(), ry.data());
        rx.clear();
        ry.clear();
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (plottable(x[i]) && plottable(y[i])) {
            rx.push_back(nearWindow(x[i], wx0, wx1));
            ry.push_back(nearWindow(y[i], wy0, wy1));
        } else {
            flush();
        }
    }
    flush();
}

// Style and width are put back afterwards, so that outlines and axes drawn later are not dashed or
// thick. The colour is left as set.
void drawLine(std::span<const double> x, std::span<const double> y, Colour colour, LineStyle style, double width) {
    plcol0(colour);
    pllsty(style);
    plwidth(width);
    finiteRuns(x, y);
    pllsty(SOLID);
    plwidth(1.0);
}

// Position of value v along [low, high] as a fraction, for plmtex.
double fraction(double v, Range r) { return (v - r.low) / (r.high - r.low); }

}  // namespace

Range valueRange(std::span<const double> values, std::span<const double> include, double margin) {
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    auto take = [&](double v) {
        if (!plottable(v)) return;
        low = std::min(low, v);
        high = std::max(high, v);
    };
    for (double v : values) take(v);
    for (double v : include) take(v);
    // Nothing plottable was given, so low is still infinite; a unit range keeps the window valid.
    if (low > high) return {0.0, 1.0};
    const double width = high - low;
    // Equal or nearly equal values would give a window without width. Values all at 50 give
    // 45..55, and all at 0 give -1..1. Otherwise the margin is a share of the width: 10..20 with
    // 0.05 becomes 9.5..20.5.
    if (width <= 1e-9 * std::max(std::fabs(low), std::fabs(high))) {
        const double half = std::max(1.0, 0.1 * std::fabs(high));
        return {low - half, high + half};
    }
    return {low - margin * width, high + margin * width};
}

AxisSetup populationRowAxes(int height, std::span<const double> values, std::vector<std::string> labels,
                            double leftMargin) {
    // Taken before the labels are moved away, and at least 1. Three labels make y run from 3.5 to
    // 0.5, so row 1 is on top and each row has half a unit on either side.
    const double count = static_cast<double>(std::max<std::size_t>(labels.size(), 1));
    AxisSetup axes;
    axes.bottom = fractionFromBottom(height, 56.0);
    axes.top = fractionToTop(height, 48.0);
    axes.x = valueRange(values, {}, 0.06);
    axes.y = {count + 0.5, 0.5};
    axes.xLabel = "Population size N (animals)";
    axes.yCategories = std::move(labels);
    axes.leftMargin = leftMargin;
    return axes;
}

void rowInterval(PlotFrame& frame, double low, double high, double y, Colour colour, LineStyle style) {
    constexpr double CAP = 0.08;  // half height of the end marks, in rows
    const double xs[] = {low, high};
    const double ys[] = {y, y};
    // With one end infinite this line has a single plottable point and is not drawn, but the end
    // mark at the finite end still is. The end marks are solid whatever the style, since a gap
    // between dashes could swallow such a short stroke.
    frame.line(xs, ys, colour, style, 2.0);
    for (double end : {low, high}) {
        const double cx[] = {end, end};
        const double cy[] = {y - CAP, y + CAP};
        frame.line(cx, cy, colour, SOLID, 1.5);
    }
}

AxisSetup besideRowAxes(const AxisSetup& rows, Range x, std::string xLabel, double xTick, double leftMargin) {
    AxisSetup beside;
    beside.x = x;
    beside.y = rows.y;
    beside.bottom = rows.bottom;
    beside.top = rows.top;
    beside.xLabel = std::move(xLabel);
    beside.xTick = xTick;
    // Blank names, at least one, because the constructor takes an empty list to mean a numbered
    // axis. With y, bottom and top copied, the rows of both panels line up.
    beside.yCategories.assign(std::max<std::size_t>(rows.yCategories.size(), 1), "");
    beside.leftMargin = leftMargin;
    beside.rightEdge = 0.97;
    return beside;
}

// PLplot reads # as the start of an escape sequence, and a doubled one prints as one: "a#b"
// becomes "a##b". Apply it once, at the call that draws the text.
std::string plotText(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '#') out += '#';
    }
    return out;
}

PlotFrame::PlotFrame(SvgPlot& plot, const AxisSetup& setup) : plot_(plot), x_(setup.x), y_(setup.y) {
    plschr(0.0, TEXT_SCALE);
    plvpor(setup.leftMargin, setup.rightEdge, setup.bottom, setup.top);
    if (setup.equalScale) {
        PLFLT vx0, vx1, vy0, vy1, sx0, sx1, sy0, sy1;
        plgvpd(&vx0, &vx1, &vy0, &vy1);
        plgspa(&sx0, &sx1, &sy0, &sy1);
        const double widthMm = (vx1 - vx0) * (sx1 - sx0), heightMm = (vy1 - vy0) * (sy1 - sy0);
        const double xPerMm = (x_.high - x_.low) / widthMm, yPerMm = (y_.high - y_.low) / heightMm;
        const auto widen = [](Range& r, double length) {
            const double middle = 0.5 * (r.low + r.high);
            r = {middle - 0.5 * length, middle + 0.5 * length};
        };
        // The axis with fewer units per millimetre is widened about its middle, so no data is cut
        // off. For x 0..100 and y 0..50 on 100 mm by 100 mm, y becomes -25..75. Reversed or empty
        // ranges are left alone.
        if (xPerMm > 0.0 && yPerMm > 0.0) {
            if (xPerMm > yPerMm)
                widen(y_, xPerMm * heightMm);
            else
                widen(x_, yPerMm * widthMm);
        }
    }
    // The window can be set now that the ranges are final; worldPerMm reads it back, so it must
    // come first.
    plwind(x_.low, x_.high, y_.low, y_.high);
    const WorldPerMm scale = worldPerMm();
    xPerMm_ = scale.x;
    yPerMm_ = scale.y;

    const bool xNumbers = setup.xCategories.empty();
    const bool yNumbers = setup.yCategories.empty();
    // Light grid lines first, then the axes in ink over them.
    plot_.beginGroup("grid");
    plcol0(LIGHT_GREY);
    plbox(xNumbers ? "g" : "", setup.xTick, 0, yNumbers ? "g" : "", setup.yTick, 0);
    plot_.endGroup();

    plcol0(INK);
    plwidth(1.0);
    plot_.beginGroup("x-axis");
    plbox(xNumbers ? "bcnst" : "bc", setup.xTick, 0, "", 0.0, 0);
    for (std::size_t i = 0; i < setup.xCategories.size(); ++i) {
        plmtex("b", 1.4, fraction(static_cast<double>(i + 1), x_), 0.5, plotText(setup.xCategories[i]).c_str());
    }
    plmtex("b", 3.2, 0.5, 0.5, plotText(setup.xLabel).c_str());
    plot_.endGroup();

    plot_.beginGroup("y-axis");
    plbox("", 0.0, 0, yNumbers ? "bcnstv" : "bc", setup.yTick, 0);
    for (std::size_t i = 0; i < setup.yCategories.size(); ++i) {
        // Category i sits at i + 1. With y from 3.5 to 0.5, the first lies at (1 - 3.5) / (0.5 -
        // 3.5) = 0.83 of the height.
        plmtex("lv", 0.8, fraction(static_cast<double>(i + 1), y_), 1.0, plotText(setup.yCategories[i]).c_str());
    }
    if (!setup.yLabel.empty()) plmtex("l", yNumbers ? 4.6 : 9.0, 0.5, 0.5, plotText(setup.yLabel).c_str());
    plot_.endGroup();
}

void PlotFrame::line(std::span<const double> x, std::span<const double> y, Colour colour, LineStyle style,
                     double width) {
    drawLine(x, y, colour, style, width);
}

void PlotFrame::markers(std::span<const double> x, std::span<const double> y, Colour colour, Marker kind, bool filled) {
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Points off the axes are left out, and so is NaN, for which these comparisons are false.
        const bool inside = x[i] >= std::min(x_.low, x_.high) && x[i] <= std::max(x_.low, x_.high) &&
                            y[i] >= std::min(y_.low, y_.high) && y[i] <= std::max(y_.low, y_.high);
        if (inside) marker(x[i], y[i], colour, kind, filled, xPerMm_, yPerMm_);
    }
}

void PlotFrame::marker(double x, double y, Colour colour, Marker kind, bool filled, double xPerMm, double yPerMm) {
    // Unit outlines, radius 1; a circle is a 16-gon.
    std::vector<std::array<double, 2>> unit;
    switch (kind) {
        case Marker::CIRCLE:
            for (int k = 0; k < 16; ++k) {
                const double a = 2.0 * M_PI * k / 16.0;
                unit.push_back({std::cos(a), std::sin(a)});
            }
            break;
        case Marker::SQUARE: unit = {{-0.85, -0.85}, {0.85, -0.85}, {0.85, 0.85}, {-0.85, 0.85}}; break;
        case Marker::TRIANGLE: unit = {{0.0, 1.15}, {-1.0, -0.6}, {1.0, -0.6}}; break;
        case Marker::DIAMOND: unit = {{0.0, 1.2}, {1.0, 0.0}, {0.0, -1.2}, {-1.0, 0.0}}; break;
    }
    std::vector<PLFLT> px, py;
    for (const auto& p : unit) {
        px.push_back(x + p[0] * MARKER_RADIUS_MM * xPerMm);
        py.push_back(y + p[1] * MARKER_RADIUS_MM * yPerMm);
    }
    // An open marker is filled with the paper colour, so that lines beneath do not show through
    // it.
    plcol0(filled ? colour : PAPER);
    plfill(static_cast<PLINT>(px.size()), px.data(), py.data());
    px.push_back(px.front());
    py.push_back(py.front());
    plcol0(colour);
    plwidth(1.2);
    plline(static_cast<PLINT>(px.size()), px.data(), py.data());
    plwidth(1.0);
}

void PlotFrame::verticalLine(double x, Colour colour, LineStyle style, double width) {
    const double xs[] = {x, x};
    const double ys[] = {y_.low, y_.high};
    drawLine(xs, ys, colour, style, width);
}

void PlotFrame::horizontalLine(double y, Colour colour, LineStyle style, double width) {
    const double xs[] = {x_.low, x_.high};
    const double ys[] = {y, y};
    drawLine(xs, ys, colour, style, width);
}

void PlotFrame::box(double x0, double y0, double x1, double y1, Colour fill, bool hatched) {
    if (!plottable(x0) || !plottable(y0) || !plottable(x1) || !plottable(y1)) return;
    x0 = nearWindow(x0, x_.low, x_.high);
    x1 = nearWindow(x1, x_.low, x_.high);
    y0 = nearWindow(y0, y_.low, y_.high);
    y1 = nearWindow(y1, y_.low, y_.high);
    PLFLT px[] = {x0, x1, x1, x0};
    PLFLT py[] = {y0, y0, y1, y1};
    plcol0(fill);
    plfill(4, px, py);
    if (hatched) {
        plcol0(PAPER);
        // The second fill lays a pattern in paper colour over the solid one; pattern 0 then
        // restores solid fills for later shapes.
        plpsty(3);
        plfill(4, px, py);
        plpsty(0);
    }
    PLFLT ox[] = {x0, x1, x1, x0, x0};
    PLFLT oy[] = {y0, y0, y1, y1, y0};
    plcol0(INK);
    plline(5, ox, oy);
}

void PlotFrame::polygon(std::span<const double> x, std::span<const double> y, Colour fill) {
    std::vector<PLFLT> px, py;
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
        // Points that cannot be plotted are dropped and their neighbours joined, unlike in
        // finiteRuns, where they break the line.
        if (!plottable(x[i]) || !plottable(y[i])) continue;
        px.push_back(nearWindow(x[i], x_.low, x_.high));
        py.push_back(nearWindow(y[i], y_.low, y_.high));
    }
    if (px.size() < 3) return;
    plcol0(fill);
    plfill(static_cast<PLINT>(px.size()), px.data(), py.data());
    plcol0(INK);
}

void PlotFrame::text(double x, double y, std::string_view text, double just, Colour colour) {
    if (!plottable(x) || !plottable(y)) return;
    x = nearWindow(x, x_.low, x_.high);
    y = nearWindow(y, y_.low, y_.high);
    plcol0(colour);
    plptex(x, y, 1.0, 0.0, just, plotText(text).c_str());
    plcol0(INK);
}

void PlotFrame::legend(std::span<const LegendEntry> entries) {
    if (entries.empty()) return;
    PLFLT vx0, vx1, vy0, vy1, wx0, wx1, wy0, wy1;
    plgvpd(&vx0, &vx1, &vy0, &vy1);
    plgvpw(&wx0, &wx1, &wy0, &wy1);

    // The entries run left to right above the plotting area, in millimetres
    // from its top left corner, and wrap to a second row when they would
    // pass its right edge. Text widths are estimated from the character
    // height (a sans-serif letter is about 0.6 of it wide).
    plvpor(vx0, vx1, vy1, 0.99);
    PLFLT sx0, sx1, sy0, sy1, defaultHeight, height;
    plgspa(&sx0, &sx1, &sy0, &sy1);
    plgchr(&defaultHeight, &height);
    const double widthMm = (vx1 - vx0) * (sx1 - sx0);
    const double heightMm = (0.99 - vy1) * (sy1 - sy0);
    plwind(0.0, widthMm, -heightMm, 0.0);
    constexpr double SAMPLE = 9.0, GAP = 1.5, SPACE = 5.0, ROW = 6.0;
    plot_.beginGroup("legend");
    double x = 0.0, y = -ROW / 2.0;
    for (const LegendEntry& e : entries) {
        const double textWidth = 0.62 * height * static_cast<double>(e.text.size());
        // The test on x keeps an entry wider than the page from leaving an empty row before it.
        // Rows lie at y = -3, -9 and so on.
        if (x > 0.0 && x + SAMPLE + GAP + textWidth > widthMm) {
            x = 0.0;
            y -= ROW;
        }
        const double end = x + SAMPLE;
        if (e.box) {
            PLFLT px[] = {x + 2.0, end - 2.0, end - 2.0, x + 2.0};
            PLFLT py[] = {y - 1.6, y - 1.6, y + 1.6, y + 1.6};
            plcol0(e.colour);
            plfill(4, px, py);
            PLFLT ox[] = {px[0], px[1], px[2], px[3], px[0]};
            PLFLT oy[] = {py[0], py[1], py[2], py[3], py[0]};
            plcol0(INK);
            plline(5, ox, oy);
        }
        if (e.line) {
            const double xs[] = {x, end};
            const double ys[] = {y, y};
            drawLine(xs, ys, e.colour, *e.line, 1.5);
        }
        // The window is in millimetres here, so the scale is 1 instead of the frame's own.
        if (e.marker) marker((x + end) / 2.0, y, e.colour, *e.marker, e.filled, 1.0, 1.0);
        plcol0(INK);
        plptex(end + GAP, y, 1.0, 0.0, 0.0, plotText(e.text).c_str());
        x = end + GAP + textWidth + SPACE;
    }
    plot_.endGroup();

    // Gives the plotting area back, viewport before window, so that drawing after the legend lands
    // on the axes again.
    plvpor(vx0, vx1, vy0, vy1);
    plwind(wx0, wx1, wy0, wy1);
}

}  // namespace ortolan::figures
