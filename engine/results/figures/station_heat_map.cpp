/*
 * Draws a grid of trap stations as cells shaded by their counts, with the numbers written in when
 * the grid is small and a colour scale at the right. Cells and scale share one colour map and one
 * largest value, so equal shades mean equal counts. The scale replaces the map's viewport and
 * window, so whatever belongs to the map has to be drawn before it.
 */
#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/results/figures/figures.h"
#include "engine/results/figures/plot_frame.h"

namespace ortolan::figures {
namespace {

// Colour map 1: from paper white to a dark blue, darker for more captures,
// so that the map reads the same printed in grey.
void sequentialMap() {
    // Two control points, white at 0 and dark blue at 1; PLplot interpolates between them in RGB.
    PLFLT at[] = {0.0, 1.0};
    PLFLT r[] = {1.0, 0.03};
    PLFLT g[] = {1.0, 0.19};
    PLFLT b[] = {1.0, 0.42};
    plscmap1l(1, 2, at, r, g, b, nullptr);
}

// Counts are written in the cells while they stay legible.
constexpr int MOST_LABELLED = 20;
constexpr double SCALE_LEFT = 0.89, SCALE_RIGHT = 0.92;

}  // namespace

std::string stationHeatMap(const StationCounts& stations, const FigureName& name) {
    const int rows = std::max(stations.rows, 1);
    const int columns = std::max(stations.columns, 1);
    double most = 0.0;
    for (double c : stations.counts) {
        if (std::isfinite(c)) most = std::max(most, c);
    }
    // With no positive count the divisor becomes 1, so the shares below never divide by zero.
    const double top = most > 0.0 ? most : 1.0;

    SvgPlot plot(FIGURE_WIDTH, FIGURE_HEIGHT + 40);
    // The colour map is set on the current stream, so this has to follow the construction of
    // SvgPlot.
    sequentialMap();
    AxisSetup axes;
    // Cell c, counted from 0, runs from c + 0.5 to c + 1.5, which centres it on its station number
    // c + 1.
    axes.x = {0.5, columns + 0.5};
    axes.y = {rows + 0.5, 0.5};  // row 1 at the top
    axes.xLabel = "Column (trap station)";
    axes.yLabel = "Row (trap station)";
    axes.xTick = columns <= 25 ? 1.0 : 0.0;
    axes.yTick = rows <= 25 ? 1.0 : 0.0;
    axes.rightEdge = 0.82;
    PlotFrame frame(plot, axes);

    const bool labelled = rows <= MOST_LABELLED && columns <= MOST_LABELLED;
    plot.beginGroup("cells");
    for (int r = 0; r < stations.rows; ++r) {
        for (int c = 0; c < stations.columns; ++c) {
            // Counts are stored row by row: with 6 columns, r = 2 and c = 3 is element 15. A cell
            // beyond the end of the counts, or not finite, stays blank.
            const std::size_t at = static_cast<std::size_t>(r) * static_cast<std::size_t>(stations.columns) + c;
            if (at >= stations.counts.size() || !std::isfinite(stations.counts[at])) continue;
            const double share = std::clamp(stations.counts[at] / top, 0.0, 1.0);
            PLFLT px[] = {c + 0.5, c + 1.5, c + 1.5, c + 0.5};
            PLFLT py[] = {r + 0.5, r + 0.5, r + 1.5, r + 1.5};
            plcol1(share);
            plfill(4, px, py);
        }
    }
    plot.endGroup();
    if (labelled) {
        plot.beginGroup("counts");
        plschr(0.0, 0.8);
        for (int r = 0; r < stations.rows; ++r) {
            for (int c = 0; c < stations.columns; ++c) {
                const std::size_t at = static_cast<std::size_t>(r) * static_cast<std::size_t>(stations.columns) + c;
                if (at >= stations.counts.size() || !std::isfinite(stations.counts[at])) continue;
                char count[32];
                std::snprintf(count, sizeof count, "%.0f", stations.counts[at]);
                // Light text goes on the darker half of the map: with a top of 12, a count of 7 is
                // written in paper white and 6 in ink.
                frame.text(c + 1.0, r + 1.0, count, 0.5, stations.counts[at] / top > 0.5 ? PAPER : INK);
            }
        }
        plschr(0.0, 0.95);
        plot.endGroup();
    }

    // The scale: a column of steps from 0 to the largest count.
    plot.beginGroup("scale");
    PLFLT vx0, vx1, vy0, vy1;
    // The map's own vertical extent is reused, so the scale stands exactly as high as the map.
    plgvpd(&vx0, &vx1, &vy0, &vy1);
    plvpor(SCALE_LEFT, SCALE_RIGHT, vy0, vy1);
    plwind(0.0, 1.0, 0.0, top);
    constexpr int STEPS = 32;
    for (int k = 0; k < STEPS; ++k) {
        PLFLT px[] = {0.0, 1.0, 1.0, 0.0};
        PLFLT py[] = {top * k / STEPS, top * k / STEPS, top * (k + 1) / STEPS, top * (k + 1) / STEPS};
        // Each step takes the shade of its middle, 0.5 / 32 for the first.
        plcol1((k + 0.5) / STEPS);
        plfill(4, px, py);
    }
    // The fills left a map shade as the current colour; the frame and its text need ink again.
    plcol0(INK);
    plbox("bc", 0.0, 0, "bcmstv", 0.0, 0);
    plmtex("r", 4.0, 0.5, 0.5, "Captures at the station");
    plot.endGroup();
    return plot.finish(name);
}

}  // namespace ortolan::figures
