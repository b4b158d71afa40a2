/*
 * Plots grid densities against area in layers, from the density line and the curve up to the grid
 * marks. All values to be drawn are gathered first, since the axes must cover them before the
 * frame exists. Later layers paint over earlier ones in SVG, so the order of the groups matters.
 */
#include <cmath>

#include "engine/results/figures/figures.h"
#include "engine/results/figures/plot_frame.h"

namespace ortolan::figures {

std::string densityFit(const DensityFigure& fit, const FigureName& name) {
    std::vector<double> areas(fit.curveArea), densities(fit.curveDensity);
    for (const DensityGrid& g : fit.grids) {
        areas.push_back(g.area);
        densities.push_back(g.density);
        // Both ends of the error bar count for the range, or it could run out of the frame: a
        // density of 5 with an SE of 1 adds 4 and 6.
        if (g.se) {
            densities.push_back(g.density - *g.se);
            densities.push_back(g.density + *g.se);
        }
        if (g.fitted) densities.push_back(*g.fitted);
    }
    if (fit.density) densities.push_back(*fit.density);
    // Keeps zero on the density axis even when all densities lie far above it.
    densities.push_back(0.0);

    SvgPlot plot(FIGURE_WIDTH, FIGURE_HEIGHT);
    AxisSetup axes;
    axes.x = valueRange(areas, {}, 0.08);
    axes.y = valueRange(densities, {}, 0.06);
    axes.xLabel = "Grid area (" + fit.areaUnit + ")";
    axes.yLabel = "Density (" + fit.densityUnit + ")";
    PlotFrame frame(plot, axes);

    if (fit.density) {
        plot.beginGroup("density");
        frame.horizontalLine(*fit.density, GREEN, SHORT_DASH);
        plot.endGroup();
    }
    plot.beginGroup("curve");
    frame.line(fit.curveArea, fit.curveDensity, BLUE, SOLID, 1.8);
    plot.endGroup();

    plot.beginGroup("error-bars");
    for (const DensityGrid& g : fit.grids) {
        // A grid without a finite SE loses only its bar; its mark is still drawn below.
        if (!g.se || !std::isfinite(*g.se)) continue;
        // Two points with the same area make the vertical bar.
        const double x[] = {g.area, g.area};
        const double y[] = {g.density - *g.se, g.density + *g.se};
        frame.line(x, y, INK, SOLID, 1.2);
    }
    plot.endGroup();
    plot.beginGroup("fitted");
    for (const DensityGrid& g : fit.grids) {
        if (!g.fitted) continue;
        const double x[] = {g.area};
        const double y[] = {*g.fitted};
        frame.markers(x, y, BLUE, Marker::SQUARE, false);
    }
    plot.endGroup();
    plot.beginGroup("grids");
    // Drawn after the fitted values, so a grid's own mark stays visible where the two coincide.
    for (const DensityGrid& g : fit.grids) {
        const double x[] = {g.area};
        const double y[] = {g.density};
        frame.markers(x, y, INK, Marker::CIRCLE, true);
    }
    plot.endGroup();

    const LegendEntry legend[] = {
        {"grid: N-hat / area, 1 SE", INK, std::nullopt, Marker::CIRCLE, true, false},
        {"fitted value", BLUE, std::nullopt, Marker::SQUARE, false, false},
        {"fitted curve", BLUE, SOLID, std::nullopt, true, false},
        {"density D", GREEN, SHORT_DASH, std::nullopt, true, false},
    };
    frame.legend(legend);
    return plot.finish(name);
}

}  // namespace ortolan::figures
