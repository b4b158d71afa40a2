#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/title.h"
#include "engine/density/sumsq.h"
#include "engine/estimators/estimate.h"
#include "engine/numerics/invert.h"

namespace ortolan {

// The points of the surface of the weighted sum of squares around the
// estimates: strip widths WG(k) across, densities DG(i) down, the sums of
// squares SS(i, k), and what the inversions of the weight matrix met at the
// points of each row.
inline constexpr int32_t SURFACE_POINTS = 11;
struct SumOfSquaresSurface {
    std::array<double, SURFACE_POINTS> WG{};
    std::array<double, SURFACE_POINTS> DG{};
    std::array<std::array<double, SURFACE_POINTS>, SURFACE_POINTS> SS{};
    std::array<std::vector<SumsqReport>, SURFACE_POINTS> reports;
};

// What the joint fit of density and strip width (DENSIT) found: the data it
// started from, how the minimiser ended, and the estimates. A grid variance
// below 1.0E-7 stops the fit after the starting values (`zeroVariance`),
// and nothing after them is set.
struct DensityFit {
    bool direct = false;  // the data came from "read density"
    int32_t NGRID = 0;
    float INTERV = 0.0f;                                  // trap interval
    float CONV = 0.0f;                                    // units conversion
    double D0 = 0.0;                                      // starting density
    double W0 = 0.0;                                      // starting strip width
    std::vector<float> y, a, b;                           // naive density, perimeter/area, pi/area of each grid
    std::vector<std::vector<double>> startingCovariance;  // row i: COV(i, 1..i)
    bool zeroVariance = false;
    // The fit ended at a strip width beyond 1000 trap intervals: it found no
    // minimum, and of what follows only the minimiser's counts are set.
    bool stripBeyondLimit = false;

    // What the inversions met: of the covariances read (read density), of
    // the weight matrix at each evaluation of the minimisation that had
    // something to report, and the pivots of the information matrix.
    std::optional<InvertReport> directInversion;
    bool directInaccurate = false;
    std::vector<SumsqReport> fitReports;
    std::vector<int32_t> pivotRows;

    int32_t evaluations = 0;                           // function evaluations the minimiser used
    int32_t digits = 0;                                // its estimate of the significant digits reached
    int32_t IERR = 0;                                  // 0 converged, 130 rounding errors, 131 evaluations used up
    std::vector<double> fitted;                        // f(i) at the estimates
    float R = 0.0f;                                    // multiple correlation of y and f
    double D = 0.0, SED = 0.0;                         // density and its standard error
    double W = 0.0, SEW = 0.0;                         // strip width and its standard error
    double covariance = 0.0;                           // of the two estimates
    double correlation = 0.0;                          // of the two estimates
    float z = 0.0f;                                    // W / SE(W)
    float probability = 0.0f;                          // of a larger z
    std::vector<std::vector<double>> finalCovariance;  // at the estimated W (grids' covariances only)
    std::optional<SumOfSquaresSurface> surface;        // worked out and printed when IERR is not 0
};

// One grid card of a density-estimate pass: its bounds, the estimate of the
// pass's estimator on the captures inside it, and, when the grid is used,
// its area, naive density and that density's standard error.
struct DensityGrid {
    Title card = makeTitle("");
    float XLO = 0.0f, XHI = 0.0f, YLO = 0.0f, YHI = 0.0f;
    std::vector<int32_t> occasions;
    Estimate estimate{CODE_NULL};
    float NHAT = 0.0f, SE = 0.0f;  // the results the task used (carried over as the contract says)
    bool used = false;             // false: no estimate or no variance, the grid was left out
    float AREA = 0.0f, Y = 0.0f, SEY = 0.0f;
};

// One pass of the density-estimate task with the estimator of one code: its
// grids and the fit, absent when the pass ended before it (too few grids,
// too many).
struct DensityPass {
    int32_t code = 0;
    std::vector<DensityGrid> grids;
    std::optional<DensityFit> fit;
};

// Task density estimate: one pass per estimator named, in the order of the
// codes.
struct DensityEstimation {
    std::vector<DensityPass> passes;
};

}  // namespace ortolan
