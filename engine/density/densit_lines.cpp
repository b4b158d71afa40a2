/*
 * Lays out the printed pages of a density fit as fixed-column records, taking finished numbers and
 * passing each line to the result writer. The functions share no state, so the page order rests on
 * the caller: heading, starting values, iteration results, then either the strip-limit warning or
 * the estimates. Final covariances and the surface follow the estimates when the fit has them.
 * Grids count from 1 in print but from 0 in the vectors of the fit.
 */
#include "engine/density/densit_lines.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/fortran_format.h"

namespace ortolan {

namespace {

std::string blanks(size_t n) { return std::string(n, ' '); }

}  // namespace

// Tries three layouts for a 7-column field: G, then F with about three significant digits, then E
// behind a blank. For 12.3, should G overflow, k is 2 and d is 1, which gives "   12.3".
std::string surfaceField(double v) {
    constexpr int WIDTH = 7;
    const std::string g = fmtG(v, WIDTH, 3);
    // An asterisk is the Fortran sign that the number did not fit its field.
    if (g.find('*') == std::string::npos) return g;
    const double size = std::fabs(v);
    // Zero must not reach log10, whose minus infinity has no int value; smaller sizes would also
    // vanish in four decimals.
    if (size >= 1.0e-4) {
        // k counts the digits before the point: 1234.5 gives 4, and the clamp then turns 3 - 4
        // into 0 decimals.
        const int k = static_cast<int>(std::floor(std::log10(size))) + 1;
        const int d = std::clamp(3 - k, 0, 4);
        const std::string f = fmtF(v, WIDTH, d);
        // A full field would run into its left neighbour, so the F form is taken only with a blank
        // in front; this also rejects asterisks.
        if (f[0] == ' ') return f;
    }
    return " " + fmtE(v, WIDTH - 1, 1);
}

void writeDensityHeading(ResultWriter& out, const Title& TITLE) {
    out.line("");
    out.line(" Joint estimation of density and boundary strip width from capture data.");
    out.line(blanks(5) + "See this section of the Monograph for details.");
    out.line(" " + std::string(TITLE.begin(), TITLE.end()));
}

void writeStartingValues(ResultWriter& out, const DensityFit& w) {
    const std::string indent = blanks(11);
    out.line("");
    out.line("");
    out.line(indent + "Starting values for density estimation--");
    out.line(indent + "Number of grids" + blanks(24) + fmtI(w.NGRID, 2));
    out.line(indent + "Trap interval" + blanks(18) + fmtF(w.INTERV, 10, 2));
    out.line(indent + "Units conversion" + blanks(15) + fmtF(w.CONV, 10, 2));
    out.line(indent + "Initial density estimate" + blanks(7) + fmtF(w.D0, 10, 4));
    out.line(indent + "Initial strip width estimate   " + fmtF(w.W0, 10, 4));
    out.line("");
    out.line(" Grid  Naive    Perimeter/     pi/area      Starting covariance matrix");
    out.line(blanks(6) + "Density" + blanks(3) + "area");
    out.line("   i    y(i)        a(i)        b(i)");
    out.line("");

    // Up to 5 covariances follow the shape terms; further ones go on
    // records of 43 blanks (under the first covariance), 8 to a record.
    constexpr int32_t FIRST_RECORD = 5, LATER_RECORDS = 8;
    for (int32_t i = 1; i <= w.NGRID; ++i) {
        const size_t g = static_cast<size_t>(i - 1);
        // These pieces fill 3+1+3+9+3+10+3+9+2 = 43 columns, so a change of width here must also
        // change the indent of the continuation records.
        std::string record = blanks(3) + fmtI(i, 1) + blanks(3) + fmtG(w.y[g], 9, 3) + blanks(3) + fmtG(w.a[g], 10, 3) +
                             blanks(3) + fmtG(w.b[g], 9, 3) + blanks(2);
        int32_t onRecord = 0, room = FIRST_RECORD;
        for (int32_t j = 1; j <= i; ++j) {
            // Testing before the append means that a row of exactly 5 leaves no empty
            // continuation; a sixth value starts one.
            if (onRecord == room) {
                out.line(record);
                record = blanks(43);
                onRecord = 0;
                room = LATER_RECORDS;
            }
            record += fmtG(w.startingCovariance[g][static_cast<size_t>(j - 1)], 9, 3);
            ++onRecord;
        }
        out.line(record);
    }
}

void writeIterationResults(ResultWriter& out, int32_t evaluations, int32_t digits) {
    out.line("");
    out.line("");
    out.line("");
    out.line(" Results of iterations");
    out.line(blanks(5) + "Function evaluations required" + blanks(20) + fmtI(evaluations, 4));
    out.line(blanks(5) + "Estimated significant digits of parameter values " + fmtI(digits, 4));
    out.line("");
    out.line("");
}

// Stands in place of the estimates, since DENSIT returns in this case before filling them.
void writeStripBeyondLimit(ResultWriter& out) {
    out.line(" ** Warning **  the fit ended at a strip width beyond 1000 trap intervals.");
    out.line(" Minimum weighted sum of squares was not found; no estimates are given.");
    out.line(" Try starting values of density and strip width nearer the data.");
}

// Needs the fitted values, which DENSIT stores only after its last evaluation at the solution. The
// probability is the upper tail, 1 - P, so a small value speaks for a strip wider than zero.
void writeEstimates(ResultWriter& out, const DensityFit& e) {
    const std::string indent = blanks(11);
    out.line("");
    out.line("");
    out.line(indent + "Fitted model compared to the data");
    out.line(indent + "grid(i)     y(i)      f(i)");
    for (int32_t i = 1; i <= e.NGRID; ++i) {
        const size_t g = static_cast<size_t>(i - 1);
        out.line(indent + fmtI(i, 5) + fmtF(e.y[g], 12, 3) + fmtF(e.fitted[g], 12, 3));
    }
    out.line("");
    out.line(" Multiple correlation coefficient is" + fmtF(e.R, 8, 5));
    out.line("");
    out.line(" Estimated density= " + fmtF(e.D, 13, 3) + blanks(2) + fmtF(e.SED, 8, 4) + "   = its standard error");
    out.line(" Estimated strip width=" + fmtF(e.W, 10, 3) + blanks(2) + fmtF(e.SEW, 8, 4) + "   = its standard error");
    out.line(" Correlation of estimators   " + fmtF(e.correlation, 7, 4));
    out.line("");
    out.line(" Test of estimated strip width greater than zero.");
    out.line(" z-value = " + fmtF(e.z, 7, 4) + "  probability of larger value = " + fmtF(e.probability, 7, 4));
}

// Call only for covariances built from the grids; with direct ones finalCovariance stays empty and
// the indexing would run past its end.
void writeFinalCovariance(ResultWriter& out, const DensityFit& w) {
    constexpr int32_t PER_RECORD = 10;
    out.line("");
    out.line("");
    out.line(blanks(5) + "Final covariance matrix");
    out.line("");
    for (int32_t i = 1; i <= w.NGRID; ++i) {
        std::string record = " ";
        for (int32_t j = 1; j <= i; ++j) {
            record += fmtG(w.finalCovariance[static_cast<size_t>(i - 1)][static_cast<size_t>(j - 1)], 10, 4);
            // The j < i test keeps a row of exactly 10 values from being followed by a blank
            // record.
            if (j % PER_RECORD == 0 && j < i) {
                out.line(record);
                record = " ";
            }
        }
        out.line(record);
    }
}

void writeSurfaceColumns(ResultWriter& out, const std::array<double, 11>& WG) {
    out.line("");
    out.line(blanks(21) + "Weighted sum of squares surface");
    out.line("");
    out.line("");
    out.line("");
    out.line(blanks(30) + "s t r i p   w i d t h");
    out.line("");
    out.line("");
    std::string record = blanks(2);
    for (double v : WG) record += surfaceField(v);
    out.line(record);
    out.line(" +" + std::string(79, '-'));
}

// Each row takes two lines, the first carrying only the axis mark. The caller picks the label, a
// blank or one letter of the word running down the side.
void writeSurfaceRow(ResultWriter& out, char label, double DG, const std::array<double, 11>& SS) {
    out.line(" i");
    std::string record = " " + std::string(1, label) + " " + fmtF(DG, 7, 2) + " +";
    for (double v : SS) record += surfaceField(v);
    out.line(record);
}

}  // namespace ortolan
