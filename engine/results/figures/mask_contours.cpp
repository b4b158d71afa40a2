#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/results/figures/figures.h"
#include "engine/results/figures/plot_frame.h"

namespace ortolan::figures {
namespace {

// The grid cells the contours are drawn on: more than this many (a mask
// that is no grid at its spacing) and only the points are drawn.
constexpr double MOST_CELLS = 4e6;

constexpr double LEVELS[] = {0.1, 0.3, 0.5, 0.7, 0.9};
constexpr Colour LEVEL_COLOURS[] = {SKY, GREEN, BLUE, VERMILLION, INK};
constexpr LineStyle LEVEL_STYLES[] = {SHORT_DASH, LONG_DASH, SOLID, DASH_DOT, SOLID};

// The mask on a grid of its spacing with one empty cell all round, so
// that every contour closes: the values at the mask's points, `outside`
// elsewhere; f[i][j] is the cell of column i and row j.
struct Grid {
    int nx = 0, ny = 0;
    double x0 = 0.0, y0 = 0.0, spacing = 1.0;
    std::vector<PLFLT> values;
    std::vector<const PLFLT*> columns;

    void fill(const MaskDetection& m, const std::vector<double>& at, double outside) {
        values.assign(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny), outside);
        for (std::size_t k = 0; k < at.size(); ++k) {
            if (!std::isfinite(m.x[k]) || !std::isfinite(m.y[k]) || !std::isfinite(at[k])) continue;
            const auto i = static_cast<std::size_t>(std::lround((m.x[k] - x0) / spacing));
            const auto j = static_cast<std::size_t>(std::lround((m.y[k] - y0) / spacing));
            values[i * static_cast<std::size_t>(ny) + j] = at[k];
        }
        columns.clear();
        for (int i = 0; i < nx; ++i) columns.push_back(values.data() + static_cast<std::size_t>(i) * ny);
    }
};

// Grid indices to metres, for plcont.
void toMetres(PLFLT i, PLFLT j, PLFLT* x, PLFLT* y, PLPointer data) {
    const Grid& g = *static_cast<const Grid*>(data);
    *x = g.x0 + i * g.spacing;
    *y = g.y0 + j * g.spacing;
}

void contour(Grid& grid, std::span<const PLFLT> levels) {
    plcont(grid.columns.data(), grid.nx, grid.ny, 1, grid.nx, 1, grid.ny, levels.data(),
           static_cast<PLINT>(levels.size()), toMetres, &grid);
}

}  // namespace

std::string maskContours(const MaskDetection& mask, const FigureName& name) {
    const std::size_t n = std::min({mask.x.size(), mask.y.size(), mask.p.size()});
    std::vector<double> xs(mask.x.begin(), mask.x.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<double> ys(mask.y.begin(), mask.y.begin() + static_cast<std::ptrdiff_t>(n));
    xs.insert(xs.end(), mask.trapX.begin(), mask.trapX.end());
    ys.insert(ys.end(), mask.trapY.begin(), mask.trapY.end());

    SvgPlot plot(FIGURE_WIDTH, FIGURE_WIDTH);
    AxisSetup axes;
    axes.x = valueRange(xs, {}, 0.05);
    axes.y = valueRange(ys, {}, 0.05);
    axes.xLabel = "x (metres)";
    axes.yLabel = "y (metres)";
    axes.equalScale = true;
    PlotFrame frame(plot, axes);

    Grid grid;
    grid.spacing = mask.spacing;
    double edge = 0.0;  // the highest p.(x) at the mask's edge
    double xmin = INFINITY, ymin = INFINITY, xmax = -INFINITY, ymax = -INFINITY;
    for (std::size_t k = 0; k < n; ++k) {
        if (!std::isfinite(mask.x[k]) || !std::isfinite(mask.y[k]) || !std::isfinite(mask.p[k])) continue;
        xmin = std::min(xmin, mask.x[k]), xmax = std::max(xmax, mask.x[k]);
        ymin = std::min(ymin, mask.y[k]), ymax = std::max(ymax, mask.y[k]);
    }
    const bool gridded = std::isfinite(mask.spacing) && mask.spacing > 0.0 && xmin <= xmax &&
                         (xmax - xmin) / mask.spacing + 3.0 < std::sqrt(MOST_CELLS) &&
                         (ymax - ymin) / mask.spacing + 3.0 < std::sqrt(MOST_CELLS);
    if (gridded) {
        grid.x0 = xmin - mask.spacing;
        grid.y0 = ymin - mask.spacing;
        grid.nx = static_cast<int>(std::lround((xmax - xmin) / mask.spacing)) + 3;
        grid.ny = static_cast<int>(std::lround((ymax - ymin) / mask.spacing)) + 3;

        // The mask's edge: halfway between a point of the mask and one beyond.
        plot.beginGroup("mask-edge");
        grid.fill(mask, std::vector<double>(n, 1.0), 0.0);
        plcol0(GREY);
        pllsty(SOLID);
        plwidth(1.0);
        const PLFLT half[] = {0.5};
        contour(grid, half);
        plot.endGroup();

        // Outside the mask p.(x) is not known; it is taken as 0, so that a
        // level not reached before the edge would be drawn along the edge.
        // Such levels are left out.
        const std::vector<PLFLT> inside = grid.values;
        grid.fill(mask, std::vector<double>(mask.p.begin(), mask.p.begin() + static_cast<std::ptrdiff_t>(n)), 0.0);
        edge = 0.0;
        for (int i = 1; i + 1 < grid.nx; ++i) {
            for (int j = 1; j + 1 < grid.ny; ++j) {
                const auto at = [&](int a, int b) { return static_cast<std::size_t>(a) * grid.ny + b; };
                if (inside[at(i, j)] == 0.0) continue;
                if (inside[at(i - 1, j)] == 0.0 || inside[at(i + 1, j)] == 0.0 || inside[at(i, j - 1)] == 0.0 ||
                    inside[at(i, j + 1)] == 0.0) {
                    edge = std::max(edge, grid.values[at(i, j)]);
                }
            }
        }
        plot.beginGroup("contours");
        for (std::size_t k = 0; k < std::size(LEVELS); ++k) {
            if (LEVELS[k] <= edge) continue;
            plcol0(LEVEL_COLOURS[k]);
            pllsty(LEVEL_STYLES[k]);
            plwidth(k == 2 ? 2.0 : 1.5);
            const PLFLT level[] = {LEVELS[k]};
            contour(grid, level);
        }
        pllsty(SOLID);
        plwidth(1.0);
        plot.endGroup();
    }

    plot.beginGroup("traps");
    frame.markers(mask.trapX, mask.trapY, INK, Marker::SQUARE, false);
    plot.endGroup();

    std::vector<LegendEntry> legend;
    for (std::size_t k = 0; k < std::size(LEVELS); ++k) {
        if (LEVELS[k] <= edge) continue;
        char text[32];
        std::snprintf(text, sizeof text, "p.(x) = %.1f", LEVELS[k]);
        legend.push_back({text, LEVEL_COLOURS[k], LEVEL_STYLES[k], std::nullopt, true, false});
    }
    if (edge >= LEVELS[0]) {
        char text[96];
        std::snprintf(text, sizeof text, "p.(x) reaches %.2f at the mask's edge: lower contours left out", edge);
        legend.push_back({text, INK, std::nullopt, std::nullopt, true, false});
    }
    legend.push_back({"mask edge", GREY, SOLID, std::nullopt, true, false});
    legend.push_back({"trap", INK, std::nullopt, Marker::SQUARE, false, false});
    frame.legend(legend);
    return plot.finish(name);
}

}  // namespace ortolan::figures
