#include <cmath>

#include "engine/results/figures/figures.h"
#include "engine/results/report/section.h"

namespace ortolan::report {
namespace {

// The fitted naive density of a square grid of area A, whose perimeter per
// area is 4/sqrt(A) and pi/A its corner term: D (1 + aW + bW^2).
double squareGridFit(double density, double strip, double area) {
    return density * (1.0 + 4.0 * strip / std::sqrt(area) + M_PI * strip * strip / area);
}

}  // namespace

void densitySection(Section& section) {
    const auto& grids = elements(section.take("grids"));
    Table table("Grids", {"Grid", "N-hat", "SE", "Area", "Density"}, {true, true, true, true, true});
    figures::DensityFigure fit;
    int g = 0;
    for (const Json& grid : grids) {
        const auto nHat = number(grid, "n_hat"), se = number(grid, "se"), area = number(grid, "area"),
                   density = number(grid, "density");
        table.row({std::to_string(++g), formatNumber(nHat, ""), formatNumber(se, ""), formatNumber(area, ""),
                   formatNumber(density, "")});
        if (area && density && *area > 0.0) {
            figures::DensityGrid point{*area, *density, std::nullopt, std::nullopt};
            // The naive density is N-hat scaled by the area, and so its SE.
            if (se && nHat && *nHat != 0.0) point.se = *se * *density / *nHat;
            fit.grids.push_back(point);
        }
    }
    section.table(table);

    const auto density = number(section.take("density"));
    const auto strip = number(section.take("strip_width"));
    Table estimates("Density and strip width", {"Value", "Estimate", "SE"}, {false, true, true});
    if (density) estimates.row({"density D", formatNumber(*density), formatNumber(number(section.take("density_se")), "")});
    if (strip) estimates.row({"strip width W", formatNumber(*strip), formatNumber(number(section.take("strip_width_se")), "")});
    section.table(estimates);

    if (fit.grids.size() >= 2) {
        fit.density = density;
        if (density && strip) {
            double low = fit.grids.front().area, high = low;
            for (auto& p : fit.grids) {
                low = std::min(low, p.area);
                high = std::max(high, p.area);
                p.fitted = squareGridFit(*density, *strip, p.area);
            }
            for (int k = 0; k <= 60; ++k) {
                const double a = low * 0.9 + (high * 1.1 - low * 0.9) * k / 60.0;
                fit.curveArea.push_back(a);
                fit.curveDensity.push_back(squareGridFit(*density, *strip, a));
            }
        }
        section.figure("Naive density of each grid against its area, with the fitted curve for square grids",
                       [&](const figures::FigureName& name) { return figures::densityFit(fit, name); });
    }
}

}  // namespace ortolan::report
