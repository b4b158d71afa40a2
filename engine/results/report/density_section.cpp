/*
 * Writes the density part of a task's report, for two shapes of entry: a list of passes, each with
 * its grids and perhaps a fit, or a single fit on its own. Both shapes end in the same fit block,
 * which writes the estimates, the grids as fitted and the values left over, and then, if enough
 * grids can be placed, a figure. Absent fields become blank cells or missing rows, so a partial
 * entry still gives a section.
 */
#include <cmath>
#include <set>

#include "engine/results/figures/figures.h"
#include "engine/results/report/section.h"

namespace ortolan::report {
namespace {

// The members of a fit that its tables and figure show.
const std::set<std::string, std::less<>> SHOWN_OF_FIT = {"y",
                                                         "a",
                                                         "b",
                                                         "fitted",
                                                         "density",
                                                         "density_se",
                                                         "strip_width",
                                                         "strip_width_se",
                                                         "correlation",
                                                         "covariance",
                                                         "z",
                                                         "probability",
                                                         "multiple_correlation",
                                                         "stop_reason",
                                                         "grid_areas",
                                                         "square_grid_curve"};

// The grid rows of a density-estimate pass: where each grid lies and what
// its estimator found.
void gridTable(Section& section, const Json& pass, const std::string& code) {
    Table table("Grids of estimator " + code,
                {"Grid card", "x", "y", "N-hat", "SE", "Used", "Area", "Density", "Density SE"},
                {false, true, true, true, true, false, true, true, true});
    for (const Json& g : elements(member(pass, "grids"))) {
        auto range = [&](const char* key) {
            // A pair [10, 40] reads "10 to 40". A missing pair leaves the cell blank, while a pair
            // with one end absent keeps the "to" with a blank on that side.
            const auto b = bounds(member(g, key));
            return b ? formatNumber(b->lower, "") + " to " + formatNumber(b->upper, "") : std::string();
        };
        table.row({text(g, "card"), range("x"), range("y"), formatNumber(number(g, "n_hat"), ""),
                   formatNumber(number(g, "se"), ""), text(g, "used"), formatNumber(number(g, "area"), ""),
                   formatNumber(number(g, "density"), ""), formatNumber(number(g, "density_se"), "")});
    }
    section.table(table);
}

// The fit of density and strip width: its estimates, the grids as the fit
// saw them, and the figure of the naive densities with the fitted curve.
void fitBlock(Section& section, const Json& fit, const std::string& of) {
    // These arrays run in parallel, one element per grid, and y sets the number of grids. The
    // others may be shorter, so each index into them is checked first.
    const std::vector<double> y = numbers(member(fit, "y")), a = numbers(member(fit, "a")),
                              b = numbers(member(fit, "b")), fitted = numbers(member(fit, "fitted")),
                              areas = numbers(member(fit, "grid_areas"));
    const auto& covariance = elements(member(fit, "starting_covariance"));
    const std::string stopped = text(fit, "stop_reason");
    if (!stopped.empty()) section.note("The fit" + of + " stopped: " + stopped + ".");

    Table estimates("Density and strip width" + of, {"Value", "Estimate", "SE"}, {false, true, true});
    const auto density = number(fit, "density"), strip = number(fit, "strip_width");
    // A row needs its estimate; a missing SE only leaves the last cell blank.
    if (density) estimates.row({"density D", formatNumber(*density), formatNumber(number(fit, "density_se"), "")});
    if (strip) estimates.row({"strip width W", formatNumber(*strip), formatNumber(number(fit, "strip_width_se"), "")});
    for (const auto& [key, label] :
         {std::pair{"correlation", "correlation of D and W"}, std::pair{"covariance", "covariance of D and W"},
          std::pair{"z", "test of W > 0: z"}, std::pair{"probability", "test of W > 0: probability"},
          std::pair{"multiple_correlation", "multiple correlation R"}}) {
        if (const auto v = number(fit, key)) estimates.row({label, formatNumber(*v), ""});
    }
    section.table(estimates);

    Table grids("The grids in the fit" + of, {"Grid", "Naive density y", "a (perimeter/area)", "b (pi/area)", "Fitted"},
                {true, true, true, true, true});
    figures::DensityFigure figure;
    for (std::size_t i = 0; i < y.size(); ++i) {
        grids.row({std::to_string(i + 1), formatNumber(y[i]), i < a.size() ? formatNumber(a[i]) : "",
                   i < b.size() ? formatNumber(b[i]) : "", i < fitted.size() ? formatNumber(fitted[i]) : ""});
        // The figure places each grid by its area.
        const double area = i < areas.size() ? areas[i] : NAN;
        // A grid without a finite area or density has no place in the figure, but its table row is
        // already written. This also catches the NaN that numbers() gives for an element that is
        // not a number.
        if (!std::isfinite(area) || !std::isfinite(y[i])) continue;
        figures::DensityGrid point{area, y[i], std::nullopt, std::nullopt};
        // The starting covariance is a lower triangle: row i ends with var(y(i)).
        if (i < covariance.size()) {
            const std::vector<double> row = numbers(&covariance[i]);
            // With i = 1, a row [0.01, 0.04] gives the variance 0.04 and so an SE of 0.2. The
            // comparison is false for NaN as well as for negative values, so the square root is
            // never taken of either and the point goes without an SE.
            if (i < row.size() && row[i] >= 0.0) point.se = std::sqrt(row[i]);
        }
        if (i < fitted.size() && std::isfinite(fitted[i])) point.fitted = fitted[i];
        figure.grids.push_back(point);
    }
    section.table(grids);
    // The predicate names the keys already shown above. A field newly given a place in the tables
    // or the figure belongs in SHOWN_OF_FIT too, or it is not held back here; starting_covariance
    // and conversion are read in this function but are not in that set.
    valuesTable(section, "Further values of the fit" + of, fit,
                [](const std::string& key) { return SHOWN_OF_FIT.count(key) > 0; });

    // This return has to stay below the tables, which are wanted even when fewer than two grids
    // can be drawn.
    if (figure.grids.size() < 2) return;
    // Densities are N-hat per area times the units conversion.
    if (const auto conversion = number(fit, "conversion")) {
        // A conversion of 10000 gives "animals per 10000 square units".
        figure.densityUnit = "animals per " + formatNumber(*conversion) + " square units";
    }
    // The figure gets the density only when the fit has a strip width too.
    if (density && strip) figure.density = density;
    for (const Json& point : elements(member(fit, "square_grid_curve"))) {
        const auto area = number(point, "area"), fittedDensity = number(point, "density");
        // A point lacking either value is dropped whole, which keeps curveArea and curveDensity
        // the same length and in step.
        if (!area || !fittedDensity) continue;
        figure.curveArea.push_back(*area);
        figure.curveDensity.push_back(*fittedDensity);
    }
    // The lambda holds `figure` by reference, so it may only run while this function is still
    // active.
    section.figure("Naive density of each grid against its area" + of + ", with the fit for square grids",
                   [&](const figures::FigureName& name) { return figures::densityFit(figure, name); });
}

}  // namespace

void densitySection(Section& section) {
    // Task density estimate: one pass per estimator, each with its grids
    // and its fit.
    for (const Json& pass : elements(section.take("passes"))) {
        const std::string name = text(pass, "estimator");
        // The code stands in for a pass without an estimator name, so that its captions still tell
        // it from the other passes.
        const std::string code = name.empty() ? text(pass, "code") : name;
        gridTable(section, pass, code);
        const Json* fit = member(pass, "fit");
        // The suffix starts with a space because fitBlock joins it directly to its captions; the
        // fit on its own passes an empty one.
        if (fit != nullptr && fit->is_object()) fitBlock(section, *fit, " (" + code + ")");
    }
    // Task read density: the fit alone.
    const Json* fit = section.take("fit");
    if (fit != nullptr && fit->is_object()) fitBlock(section, *fit, "");
}

}  // namespace ortolan::report
