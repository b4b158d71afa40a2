#pragma once

// The figures of the HTML report. Each is drawn with PLplot from plain data
// and comes back as an inline <svg> element whose <title> child names it;
// the parts of a figure are grouped as <g data-role="..."> (x-axis, y-axis,
// legend, and the roles each figure lists). Non-finite values are left out.
//
// PLplot is not thread-safe: call these from one thread at a time, and only
// when svgDeviceAvailable() is true (see svg_plot.h).

#include <optional>
#include <string>
#include <vector>

#include "engine/results/figures/svg_plot.h"

namespace ortolan::figures {

// n(j) and u(j) for j = 1..t, M(j) for j = 1..t+1; drawn as lines by
// occasion. Roles: n, u, M.
struct OccasionCounts {
    std::vector<double> n, u, M;
};
std::string occasionLines(const OccasionCounts& counts, const FigureName& name);

// f(k), the animals caught exactly k times, k = 1..t, as bars. Role: bars.
std::string captureFrequencies(const std::vector<double>& f, const FigureName& name);

// The model-selection criteria as bars, the chosen model marked. Roles:
// bars, chosen.
struct Criteria {
    std::vector<std::string> models;
    std::vector<double> values;
    int chosen = -1;  // index into models, -1 when none
};
std::string criteriaChart(const Criteria& criteria, const FigureName& name);

struct Interval {
    double lower, upper;
};

// One row of the estimates figure: an estimator's N-hat and its intervals,
// and whether model selection suggested it.
struct EstimateRow {
    std::string label;
    std::optional<double> nHat;
    std::optional<Interval> logNormal, profile;
    bool suggested = false;
};
struct EstimatesFigure {
    std::vector<EstimateRow> rows;
    std::optional<double> animalsCaught;  // M(t+1), drawn as a reference line
};
// Every estimate with its intervals on a common N axis, one row each; the
// suggested estimator's label in bold with a marker of its own, and a line
// at the number of animals caught. Roles: estimates, lognormal-intervals,
// profile-intervals, suggested, animals-caught.
std::string estimateIntervals(const EstimatesFigure& figure, const FigureName& name);

// One row of the likelihood-models figure: a model with its N-hat, its
// intervals and its Akaike weight, or the model average of N.
struct ModelRow {
    std::string label;
    std::optional<double> nHat;
    std::optional<Interval> logNormal, profile;
    std::optional<double> weight;  // none for a model that was not ranked
    bool average = false;          // the model-averaged N, drawn in a colour of its own
};
// The models of one likelihood, one row each in the order given (that of
// AICc), N-hat and its intervals on a common N axis at the left, and the
// Akaike weight of each as a bar on an axis of its own at the right. A row
// without N-hat says so. Roles: estimates, lognormal-intervals,
// profile-intervals, average, no-estimate, weights.
std::string modelIntervals(const std::vector<ModelRow>& rows, const FigureName& name);

// A likelihood profile: the support minus its minimum at each N, with the
// estimate, where the curve crosses the 1.92 line either side of it (read
// off the curve between its points), and the profile bounds. Bounds that
// are whole numbers (`wholeBounds`: those the listing reports, the
// truncated crossings) are marked separately from the crossings, each on
// the curve; bounds that are the crossings themselves are marked there.
// Roles: curve, threshold (the 1.92 line), estimate, crossings,
// lower-bound, upper-bound. The parameter may be another than N: its axis
// and its estimate are named by the labels.
struct Profile {
    std::vector<double> n, support;
    double nHat = 0.0;
    std::optional<double> lower, upper;
    bool wholeBounds = true;
    std::string parameterLabel = "Population size N (animals)";
    std::string estimateLabel = "estimate N-hat";
};
// The support of the curve at `x`, by straight lines between its points;
// none outside it.
std::optional<double> supportAt(const Profile& profile, double x);
// Where the curve crosses `level` nearest the estimate on its left and on
// its right, by straight lines between its points.
struct Crossings {
    std::optional<double> left, right;
};
Crossings crossingsOf(const Profile& profile, double level);
std::string profileCurve(const Profile& profile, const FigureName& name);

// Captures per trap station, `counts` row by row (row 1 first), as a grey
// scale heat map with row 1 at the top, as the listing prints it. Roles:
// cells, counts, scale.
struct StationCounts {
    int rows = 0, columns = 0;
    std::vector<double> counts;
};
std::string stationHeatMap(const StationCounts& stations, const FigureName& name);

// The naive density of each grid against its area, with error bars of one
// standard error, the fitted value of each grid, the fitted curve and the
// fitted density D. Roles: grids, error-bars, fitted, curve, density.
struct DensityGrid {
    double area = 0.0, density = 0.0;
    std::optional<double> se, fitted;
};
struct DensityFigure {
    std::vector<DensityGrid> grids;
    std::vector<double> curveArea, curveDensity;
    std::optional<double> density;
    std::string areaUnit = "square distance units";
    std::string densityUnit = "animals per unit of area";
};
std::string densityFit(const DensityFigure& fit, const FigureName& name);

// The traps of a spatial study, in metres, one axis as long per metre as
// the other, with each animal's captures joined in order of occasion and
// an animal caught at one trap only marked there. Roles: traps, tracks,
// single-trap.
struct TrapLayout {
    std::vector<double> trapX, trapY;
    // Each animal's capture places in order; one place marks the trap.
    std::vector<std::vector<std::pair<double, double>>> tracks;
};
std::string trapLayout(const TrapLayout& layout, const FigureName& name);

// The fitted detection function g(d) with its pointwise 95 percent
// interval as a band. Roles: band, curve.
struct DetectionFunctionCurve {
    std::vector<double> distance, g, lower, upper;
    std::string function = "detection function";  // its name, for the legend
};
std::string detectionFunctionCurve(const DetectionFunctionCurve& curve, const FigureName& name);

// The mask's points (on a square grid of `spacing` metres) with p.(x),
// the chance that an animal centred there is caught at least once, drawn
// as contours at 0.1, 0.3, 0.5, 0.7 and 0.9, with the edge of the mask and
// the traps. A level that p.(x) at the mask's edge reaches is left out
// (and the legend says so): its contour would not close within the mask.
// Roles: mask-edge, contours, traps.
struct MaskDetection {
    std::vector<double> x, y, p;
    double spacing = 0.0;
    std::vector<double> trapX, trapY;
};
std::string maskContours(const MaskDetection& mask, const FigureName& name);

// The closure test's statistic on its reference distribution: the standard
// normal density, the observed z with the tail below it shaded (the test's
// probability of a smaller value), and the z of each capture class as
// open markers on the curve. Roles: curve, tail, observed, classes.
struct NormalReference {
    double z = 0.0;
    std::vector<double> classZ;
    std::string statistic = "z";
};
std::string normalReference(const NormalReference& reference, const FigureName& name);

// How each estimator of a simulation did against the true N: its mean
// estimate with the SD of the estimates and its mean SE either side (the
// two intervals tell whether the SE is true to the spread), the true N as a
// line, and at the right the coverage of its 95 percent intervals as a bar
// beside the nominal 95 percent. Roles: true-value, means, sd-intervals,
// se-intervals, coverage, nominal.
struct EstimatorPerformance {
    std::string label;
    double mean = 0.0, sd = 0.0;
    std::optional<double> meanSe, coverage;  // coverage in percent
};
std::string simulationPerformance(const std::vector<EstimatorPerformance>& rows, double trueN, const FigureName& name);

// A histogram of replicate estimates with the true N and their average
// marked. Roles: bars, true-value, average.
struct Histogram {
    std::vector<double> values;
    std::optional<double> trueValue, average;
    std::string valueLabel = "Estimated population size N-hat (animals)";
};
std::string replicateHistogram(const Histogram& histogram, const FigureName& name);

}  // namespace ortolan::figures
