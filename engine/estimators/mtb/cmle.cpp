#include "engine/estimators/mtb/cmle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/fortran_format.h"
#include "engine/estimators/mtb/domain.h"
#include "engine/estimators/mtb/information.h"
#include "engine/likelihood/invert_records.h"
#include "engine/estimators/mtb/model.h"
#include "engine/estimators/mtb/steps.h"
#include "engine/numerics/invert.h"

namespace ortolan {

namespace {

constexpr float TOLERANCE_NUMERATOR = 5.0e-05f;
constexpr int32_t MAX_ITERATIONS = 25;
constexpr float SCORING_MARGIN = 0.001f;
constexpr int32_t PARAMETERS_PER_LINE = 14;

std::string iterationRule(int32_t npar) { return " " + std::string(std::min(8 * npar, 105) + 17, '-'); }

void writeHeading(const MtbWork& w, ResultWriter& out) {
    out.line("");
    out.line(" The value of XN (population size) for this cycle is " + fmtF(w.XN, 5, 0));
    out.line("");
    out.line(" Results during the iteration for MLE values (conditional on XN) are given below.");
    out.line(" ITER = the iteration count,");
    out.line(" XLL = the log-likelihood at the parameter value(s) for that iteration,");
    out.line(" Parameter values are printed in order, i.e. P(1),...,P(IT),THETA.");
    out.line("");
    out.line(" ITER      XLL                 PARAMETER VALUES");
    out.line(iterationRule(w.NPAR));
}

// The values at the start of the iteration: ITER and OLDXLL, then the
// parameters on a line printed over it ("+" carriage control).
void writeIterationRows(const MtbWork& w, int32_t iter, ResultWriter& out) {
    out.line(" " + fmtI(iter, 2) + fmtG(w.OLDXLL, 16, 8));
    std::string record = "+" + std::string(17, ' ');
    for (int32_t i = 1; i <= w.NPAR; ++i) {
        record += fmtF(w.OLDPAR(i), 8, 4);
        if (i % PARAMETERS_PER_LINE == 0 || i == w.NPAR) {
            out.line(record);
            record = " " + std::string(17, ' ');
        }
    }
}

// INVERT on the leading NPAR block of COVMAT, with its records written.
float invertCovmat(MtbWork& w, ResultWriter& out) {
    float acc = 0.0f;
    InvertReport report;
    INVERT(w.COVMAT.a, w.NPAR, MATRIX20_LD, acc, report);
    ++w.INVERSIONS;
    writeInvertRecords(out, report, w.NPAR);
    return acc;
}

void writeInaccurate(int32_t iter, ResultWriter& out) {
    out.line(" Information matrix inversion may not be accurate, iteration = " + fmtI(iter, 4));
}

}  // namespace

void CMLE(MtbWork& w, const Control& io, ResultWriter& out) {
    const bool report = w.MLFST && io.PRINT && io.DEBUG;
    int32_t iter = 0;
    const double tol = TOLERANCE_NUMERATOR / std::sqrt(w.XN);
    if (report) writeHeading(w, out);
    MODEL(w, io, out, true, false);
    XLOG(w);
    const int32_t n = w.NPAR;

    for (;;) {
        MODEL(w, io, out, false, true);
        CLIKEQ(w);
        CINFO(w);
        for (int32_t i = 1; i <= n; ++i) {
            w.OLDSCR(i) = w.SCORE(i);
            w.OLDPAR(i) = w.PAR(i);
        }
        w.OLDXLL = w.XLL;
        const float acc = invertCovmat(w, out);
        if (io.PRINT && w.MLFST && acc != 1.0f) writeInaccurate(iter, out);
        UPDAT(w);

        bool scoringAccepted = false;
        bool ok = false;
        DOMAIN(w.PAR, n, ok);
        if (ok) {
            MODEL(w, io, out, true, false);
            XLOG(w);
            scoringAccepted = !(w.XLL < w.OLDXLL - SCORING_MARGIN);
        }

        if (scoringAccepted) {
            bool converged = true;
            for (int32_t i = 1; i <= n; ++i) {
                double d = std::fabs(w.PAR(i)) + std::fabs(w.OLDPAR(i));
                if (d == 0.0) d = 1.0;
                if (std::fabs(w.OLDPAR(i) - w.PAR(i)) / d > tol) converged = false;
            }
            if (converged) {
                w.MLOK = true;
                if (w.MLFST) {
                    if (io.PRINT && io.DEBUG) {
                        writeIterationRows(w, iter, out);
                        out.line(iterationRule(n));
                        out.line(" Convergence achieved, iterations = " + fmtI(iter, 4));
                    }
                    if (io.PRINT && iter == 0) {
                        out.line(" Caution--convergence in zero iterations is possible only if the ML estimates");
                        out.line(" were used as the starting values. If this is not the case, then your starting");
                        out.line(" values are probably terrible and these results are invalid.");
                    }
                }
                return;
            }
        } else {
            bool marquardtOk = false;
            MARQUA(w, io, out, marquardtOk);
            if (!marquardtOk) {
                if (io.PRINT && w.MLFST) {
                    out.line("");
                    out.line(" No acceptable next step can be found, Marquart iterations terminated.");
                }
                for (int32_t k = 1; k <= n; ++k) {
                    for (int32_t i = 1; i <= n; ++i) w.COVMAT(i, k) = w.INFMAT(i, k);
                }
                const float again = invertCovmat(w, out);
                if (io.DEBUG && io.PRINT && w.MLFST && again != 1.0f) writeInaccurate(iter, out);
                break;
            }
            // An accepted Marquardt step is not tested for convergence.
        }

        if (report) writeIterationRows(w, iter, out);
        ++iter;
        if (iter >= MAX_ITERATIONS) break;
    }

    if (io.PRINT && w.MLFST) {
        out.line("");
        out.line(" No convergence, iteration terminated,results dubious");
    }
    w.MLOK = false;
}

}  // namespace ortolan
