#include "engine/estimators/mtb/umle.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/estimators/mtb/cmle.h"
#include "engine/estimators/mtb/information.h"
#include "engine/estimators/mtb/model.h"
#include "engine/estimators/mtb/prnt.h"
#include "engine/estimators/mtb/test.h"

namespace ortolan {

namespace {

constexpr float SEARCH_LIMIT_FACTOR = 20.0f;
constexpr float HALF_CHI_SQUARE_95 = 1.92f;  // half the 95 percent point of chi-square(1)

std::string dashes(int n) { return std::string(static_cast<size_t>(n), '\xC4'); }

void writeSearchHeading(ResultWriter& out) {
    out.line("");
    out.line(" Results of search for MLE-values, FXLL = the full log-likelihood value");
    out.line("");
    out.line("  N-hat         FXLL          THETA");
    out.line(" " + dashes(5) + "   " + dashes(16) + "   " + dashes(7));
}

void writeSearchRow(const MtbWork& w, double fxll, ResultWriter& out) {
    out.line(" " + fmtF(w.XN, 5, 0) + "   " + fmtG(fxll, 16, 8) + fmtF(w.THETA(), 10, 3));
}

void writeFitFailure(const MtbWork& w, ResultWriter& out) {
    out.line(" Failure to converge for N = " + fmtF(w.XN, 5, 0) + " Terminating search,status printed below ");
    out.line("");
    out.line(" *** Repeat--WARNING-- These are not MLE\"s ***");
}

void writeLimitReached(int32_t K, ResultWriter& out) {
    out.line("");
    out.line(" The MLE has not been found in " + fmtI(K, 4) + " increments.");
    out.line(" Terminating search; status printed below.");
    out.line(" *** Repeat--WARNING-- These are not MLE's ***");
}

void copyParameters(const MtbWork& w, Array1<double, MTB_MAX_PARAMETERS>& to) {
    for (int32_t i = 1; i <= w.NPAR; ++i) to(i) = w.PAR(i);
}

void restoreParameters(MtbWork& w, const Array1<double, MTB_MAX_PARAMETERS>& from) {
    for (int32_t i = 1; i <= w.NPAR; ++i) w.PAR(i) = from(i);
}

// The lower profile bound from the full log-likelihood values of the trial
// N = Mt + 1 .. Mt + K and FK, the value at NK = Mt + K.
int32_t lowerBound(const MtbWork& w, const Control& io, ResultWriter& out, double mt, int32_t K, double FK) {
    if (static_cast<double>(w.FXLLW(1)) >= FK - HALF_CHI_SQUARE_95) return truncateToInt(mt);
    for (int32_t k = 1; k <= K; ++k) {
        const auto dk = static_cast<float>(w.FXLLW(k) - FK);
        if (io.PRINT && io.DEBUG) {
            out.line(" " + std::string("  ") + fmtI(k, 3) + "  " + fmtF(mt + k, 5, 0) + "  " +
                     fmtF(w.FXLLW(k), 15, 2) + "  " + fmtF(dk, 15, 2) + "  " + fmtF(FK, 15, 2));
        }
        if (dk >= -HALF_CHI_SQUARE_95) return truncateToInt(mt + k);
    }
    // Not reached: FXLLW(K) is FK itself, so its difference is 0.
    return truncateToInt(mt + K);
}

// The upper profile bound: the first N = N0, N0 + 1, ..., 20 N0 whose full
// log-likelihood lies 1.92 or more below FK; -1 when there is none, or when
// the fits have used up the work budget first (then a line says so while
// PRINT). `sum` is the running sum of logarithms at N0.
int32_t upperBound(MtbWork& w, const Control& io, ResultWriter& out, double mt, double NK, double FK, double sum) {
    const int64_t n0 = truncateToInt(NK);
    const int64_t last = 20 * n0;
    const int64_t budgetEnd = w.INVERSIONS + w.UPPER_SEARCH_BUDGET;
    for (int64_t n = n0; n <= last; ++n) {
        if (w.INVERSIONS >= budgetEnd) {
            if (io.PRINT) {
                out.line("");
                out.line(" The search for the upper profile bound was stopped at N = " + fmtI(n - 1, 8) +
                         " after " + fmtI(w.UPPER_SEARCH_BUDGET, 7) + " matrix inversions.");
            }
            return -1;
        }
        if (n > std::numeric_limits<int32_t>::max()) break;  // no bound an integer can hold
        w.XN = static_cast<double>(n);
        CMLE(w, io, out);
        if (n > n0) sum += std::log(w.XN / (w.XN - mt));
        const double d = w.XLL + sum - FK;
        if (io.PRINT && io.DEBUG) {
            out.line(" new  " + fmtF(w.XLL, 15, 5) + "  " + fmtF(sum, 15, 5) + "  " + fmtF(d, 15, 5));
        }
        if (d <= -HALF_CHI_SQUARE_95) return static_cast<int32_t>(n);
    }
    return -1;
}

// The final step: recapture probabilities and derivatives at the final
// parameters, the full information and its inverse, and the report.
void finish(MtbWork& w, const Control& io, ResultWriter& out, const Title& title) {
    MODEL(w, io, out, true, true);
    FINFO(w, out);
    w.SENHAT = std::sqrt(std::fabs(w.COVMAT(w.IT + 2, w.IT + 2)));
    if (io.PRINT) {
        PRNT(w, out, title);
        TEST_(w, out, title);
    }
}

}  // namespace

void UMLE(MtbWork& w, const Control& io, ResultWriter& out, const Title& title, int32_t& LOWER, int32_t& UPPER) {
    const bool debug = io.PRINT && io.DEBUG;
    const double mt = w.BM(w.IT + 1);
    LOWER = -1;
    UPPER = -1;

    w.MLFST = true;
    w.XN = mt;
    CMLE(w, io, out);
    if (!w.MLOK) {
        if (io.PRINT) writeFitFailure(w, out);
        finish(w, io, out, title);
        return;
    }
    double best = w.XLL;
    w.MLFST = false;
    if (debug) {
        writeSearchHeading(out);
        writeSearchRow(w, best, out);
    }

    const int32_t stepLimit = truncateToInt(SEARCH_LIMIT_FACTOR * mt);
    Array1<double, MTB_MAX_PARAMETERS> parBefore;  // PAR as fitted at XN - 1
    double sum = 0.0;
    int32_t K = 0;
    double NK = 0.0;
    double FK = 0.0;
    for (;;) {
        ++K;
        if (K >= stepLimit || K > MTB_MAX_STEPS) {
            if (io.PRINT) writeLimitReached(K, out);
            finish(w, io, out, title);
            return;
        }
        copyParameters(w, parBefore);
        w.XN = w.XN + 1.0;
        CMLE(w, io, out);
        if (!w.MLOK) {
            if (io.PRINT) writeFitFailure(w, out);
            finish(w, io, out, title);
            return;
        }
        sum += std::log(w.XN / (w.XN - mt));
        const double fxll = w.XLL + sum;
        w.FXLLW(K) = static_cast<float>(fxll);
        if (fxll >= best) {
            best = fxll;
            if (debug) writeSearchRow(w, fxll, out);
            continue;
        }
        NK = w.XN;
        FK = fxll;
        break;
    }

    LOWER = lowerBound(w, io, out, mt, K, FK);
    UPPER = upperBound(w, io, out, mt, NK, FK, sum);

    w.XN = NK - 1.0;
    if (io.PRINT) {
        out.line("");
        out.line(" The MLE of N has been found; it is " + fmtF(w.XN, 5, 0));
        out.line(" Full information given below." + std::string(20, ' ') + "*** MLE's have been found ***");
    }
    w.MLFST = false;
    restoreParameters(w, parBefore);
    CMLE(w, io, out);
    finish(w, io, out, title);
}

}  // namespace ortolan
