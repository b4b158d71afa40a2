/*
 * Formats the progress lines of the M(tb) search. Each method stands for one event of the fit or
 * the search, tests the switches that event depends on, and returns without output when they are
 * off, so callers need no test of their own. The numbers come from the shared MtbWork at the
 * moment of the call, so XN, OLDXLL, OLDPAR and THETA must already hold the state to be reported.
 * Nothing in the work area is changed here.
 */
#include "engine/estimators/mtb/mtb_trace.h"

#include <algorithm>
#include <string>

#include "engine/core/fortran_format.h"
#include "engine/estimators/mtb/mtb_lines.h"

namespace ortolan {

using namespace mtb_lines;

namespace {

constexpr int32_t PARAMETERS_PER_LINE = 14;

// The length follows the parameter columns, 8 per parameter after 17 for the rest: 6 parameters
// give 48 + 17 = 65 dashes. From 14 parameters on (112 > 105) it stays at 122.
std::string iterationRule(int32_t npar) { return " " + std::string(std::min(8 * npar, 105) + 17, '-'); }

}  // namespace

void MtbTrace::fitHeading(const MtbWork& w) {
    if (!(w.MLFST && debug())) return;
    out_.line("");
    out_.line(" The value of XN (population size) for this cycle is " + fmtF(w.XN, 5, 0));
    out_.line("");
    out_.line(" Results during the iteration for MLE values (conditional on XN) are given below.");
    out_.line(" ITER = the iteration count,");
    out_.line(" XLL = the log-likelihood at the parameter value(s) for that iteration,");
    out_.line(" Parameter values are printed in order, i.e. P(1),...,P(IT),THETA.");
    out_.line("");
    out_.line(" ITER      XLL                 PARAMETER VALUES");
    out_.line(iterationRule(w.NPAR));
}

// ITER and OLDXLL, then the parameters on a line printed over it ("+"
// carriage control).
void MtbTrace::iterationRows(const MtbWork& w, int32_t iter) {
    if (!(w.MLFST && debug())) return;
    out_.line(" " + fmtI(iter, 2) + fmtG(w.OLDXLL, 16, 8));
    std::string record = "+" + std::string(17, ' ');
    for (int32_t i = 1; i <= w.NPAR; ++i) {
        record += fmtF(w.OLDPAR(i), 8, 4);
        // The second test writes a short last line. When NPAR is itself a multiple of 14 both
        // tests hold at once, so the record still goes out once and no empty line follows.
        if (i % PARAMETERS_PER_LINE == 0 || i == w.NPAR) {
            out_.line(record);
            // Only the first parameter line overprints the ITER line. Later ones start with a
            // blank, so they advance to a line of their own: 16 parameters give 14 over the ITER
            // line and 2 below it.
            record = " " + std::string(17, ' ');
        }
    }
}

void MtbTrace::inaccurateInversion(const MtbWork& w, int32_t iter) {
    if (!(io_.PRINT && w.MLFST)) return;
    out_.line(" Information matrix inversion may not be accurate, iteration = " + fmtI(iter, 4));
}

void MtbTrace::marquardtFailed(const MtbWork& w) {
    if (!(io_.PRINT && w.MLFST)) return;
    out_.line("");
    out_.line(" No acceptable next step can be found, Marquart iterations terminated.");
}

// Same text as inaccurateInversion, but this one needs DEBUG as well as PRINT.
void MtbTrace::inaccurateAfterMarquardt(const MtbWork& w, int32_t iter) {
    if (!(w.MLFST && debug())) return;
    out_.line(" Information matrix inversion may not be accurate, iteration = " + fmtI(iter, 4));
}

void MtbTrace::converged(const MtbWork& w, int32_t iter) {
    if (!w.MLFST) return;
    if (debug()) {
        // Prints OLDXLL and OLDPAR, the values at the start of the last iteration, and closes the
        // table with the same rule that opened it.
        iterationRows(w, iter);
        out_.line(iterationRule(w.NPAR));
        out_.line(" Convergence achieved, iterations = " + fmtI(iter, 4));
    }
    // Needs PRINT alone, so the caution appears even when the iteration table does not.
    if (io_.PRINT && iter == 0) {
        out_.line(" Caution--convergence in zero iterations is possible only if the ML estimates");
        out_.line(" were used as the starting values. If this is not the case, then your starting");
        out_.line(" values are probably terrible and these results are invalid.");
    }
}

void MtbTrace::noConvergence(const MtbWork& w) {
    if (!(io_.PRINT && w.MLFST)) return;
    out_.line("");
    out_.line(" No convergence, iteration terminated,results dubious");
}

// Takes no work area and so cannot test MLFST: the line appears for later fits of the search too.
void MtbTrace::marquardtEntered() {
    if (io_.PRINT) out_.line(" Subroutine MARQUA entered.");
}

void MtbTrace::marquardtInaccurate(const MtbWork& w) {
    if (w.MLFST) out_.line(" Matrix inversion called from MARQUA was not accurate.");
}

void MtbTrace::searchHeading(const MtbWork& w, double fxll) {
    if (!debug()) return;
    out_.line("");
    out_.line(" Results of search for MLE-values, FXLL = the full log-likelihood value");
    out_.line("");
    out_.line("  N-hat         FXLL          THETA");
    out_.line(" " + dashes(5) + "   " + dashes(16) + "   " + dashes(7));
    // The first row belongs to N = M(t+1), where the sum of logarithms is still empty and the full
    // value equals XLL.
    searchRow(w, fxll);
}

// UMLE calls this only while the value does not fall, so in a search that succeeds the last row is
// the estimate; the trial that ended the search has no row.
void MtbTrace::searchRow(const MtbWork& w, double fxll) {
    if (!debug()) return;
    out_.line(" " + fmtF(w.XN, 5, 0) + "   " + fmtG(fxll, 16, 8) + fmtF(w.THETA(), 10, 3));
}

void MtbTrace::fitFailure(const MtbWork& w) {
    if (!io_.PRINT) return;
    out_.line(" Failure to converge for N = " + fmtF(w.XN, 5, 0) + " Terminating search,status printed below ");
    out_.line("");
    out_.line(" *** Repeat--WARNING-- These are not MLE\"s ***");
}

// UMLE tests the limit before it fits step K: with M(t+1) = 10 the limit is 20 x 10 = 200, and K =
// 200 is printed without a fit at that step.
void MtbTrace::limitReached(int32_t K) {
    if (!io_.PRINT) return;
    out_.line("");
    out_.line(" The MLE has not been found in " + fmtI(K, 4) + " increments.");
    out_.line(" Terminating search; status printed below.");
    out_.line(" *** Repeat--WARNING-- These are not MLE's ***");
}

// The trial N is rebuilt as mt + k, so mt = 50 and k = 3 show 53. The difference is the 32-bit
// value UMLE tests against -1.92, and the first row that passes is the last one written.
void MtbTrace::lowerBoundRow(int32_t k, double mt, float fxll, float difference, double FK) {
    if (!debug()) return;
    out_.line(" " + std::string("  ") + fmtI(k, 3) + "  " + fmtF(mt + k, 5, 0) + "  " + fmtF(fxll, 15, 2) + "  " +
              fmtF(difference, 15, 2) + "  " + fmtF(FK, 15, 2));
}

// N is not in the row: the rows run upwards from NK one animal at a time, so the third row is NK +
// 2.
void MtbTrace::upperBoundRow(const MtbWork& w, double sum, double difference) {
    if (!debug()) return;
    out_.line(" new  " + fmtF(w.XLL, 15, 5) + "  " + fmtF(sum, 15, 5) + "  " + fmtF(difference, 15, 5));
}

void MtbTrace::upperSearchStopped(int64_t N, int64_t budget) {
    if (!io_.PRINT) return;
    out_.line("");
    out_.line(" The search for the upper profile bound was stopped at N = " + fmtI(N, 8) + " after " + fmtI(budget, 7) +
              " matrix inversions.");
}

// XN must be set back to the estimate before this call, because the upper-bound search leaves it
// at its own last trial.
void MtbTrace::mleFound(const MtbWork& w) {
    if (!io_.PRINT) return;
    out_.line("");
    out_.line(" The MLE of N has been found; it is " + fmtF(w.XN, 5, 0));
    out_.line(" Full information given below." + std::string(20, ' ') + "*** MLE's have been found ***");
}

}  // namespace ortolan
