#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/density/density_fit.h"

namespace ortolan {

// The records of the density fit's listing, written on the result stream.
// Each begins with the carriage-control blank.

// The heading under every page header of the fit: the procedure and TITLE.
void writeDensityHeading(ResultWriter& out, const Title& TITLE);

// The starting values, then one row per grid with y(i), a(i), b(i) and the
// row COV(i, 1..i) of the lower triangle.
void writeStartingValues(ResultWriter& out, const DensityFit& fit);

// The function evaluations and the significant digits the minimiser reports.
void writeIterationResults(ResultWriter& out, int32_t evaluations, int32_t digits);

// A fit that ended at a strip width beyond 1000 trap intervals: it found no
// minimum, and no estimates are given.
void writeStripBeyondLimit(ResultWriter& out);

// The lower triangle of the covariance matrix at the estimated strip width.
void writeFinalCovariance(ResultWriter& out, const DensityFit& fit);

// The fitted table, the multiple correlation, the estimates and the test of
// a strip width greater than zero.
void writeEstimates(ResultWriter& out, const DensityFit& fit);

// The surface of the weighted sum of squares, written after its page
// header and heading: the title and the strip widths WG(1..11) over the
// rule, then, row by row, the densities DG(i) with the values SS(1..11) at
// (DG(i), WG(k)); `label` is the row's letter of the side label "density".
// Each value takes 7 columns (surfaceField).
void writeSurfaceColumns(ResultWriter& out, const std::array<double, 11>& WG);
void writeSurfaceRow(ResultWriter& out, char label, double DG, const std::array<double, 11>& SS);

// A value of the surface in its 7 columns: G7.3 where that fits (zero, a
// value that is not a number); otherwise three significant digits in F7.d,
// d = 3 - k for k integer digits (0 to 4 decimals: "   4.38", "   123.",
// "  1307.", " 0.0043"), and one blank and E6.1 (" .1E+06") for values that
// leave no blank before them in F7.d or lie below 1.0E-04. G7.3 leaves three
// columns for the fixed form, F3.x, which holds no nonzero value with three
// significant digits, so the layout's format would give a table of asterisks.
std::string surfaceField(double v);

}  // namespace ortolan
