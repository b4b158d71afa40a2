#include "engine/estimators/mtb/cmle.h"

#include <cmath>

#include "engine/core/stop_request.h"
#include "engine/estimators/mtb/domain.h"
#include "engine/estimators/mtb/information.h"
#include "engine/estimators/mtb/model.h"
#include "engine/estimators/mtb/steps.h"

namespace ortolan {

namespace {

constexpr float TOLERANCE_NUMERATOR = 5.0e-05f;
constexpr int32_t MAX_ITERATIONS = 25;
constexpr float SCORING_MARGIN = 0.001f;

// Whether no parameter moved by more than `tol` relative to |new| + |old|
// (1 where both are 0).
bool convergedAt(const MtbWork& w, double tol) {
    bool converged = true;
    for (int32_t i = 1; i <= w.NPAR; ++i) {
        double d = std::fabs(w.PAR(i)) + std::fabs(w.OLDPAR(i));
        if (d == 0.0) d = 1.0;
        if (std::fabs(w.OLDPAR(i) - w.PAR(i)) / d > tol) converged = false;
    }
    return converged;
}

// The scoring step from the current parameters; whether it stays in the
// admissible region without lowering the log-likelihood by more than 0.001.
bool scoringStep(MtbWork& w, MtbTrace& trace, int32_t iter) {
    MODEL(w, false, true);
    CLIKEQ(w);
    CINFO(w);
    for (int32_t i = 1; i <= w.NPAR; ++i) {
        w.OLDSCR(i) = w.SCORE(i);
        w.OLDPAR(i) = w.PAR(i);
    }
    w.OLDXLL = w.XLL;
    if (invertCovmat(w, trace.out()) != 1.0f) trace.inaccurateInversion(w, iter);
    UPDAT(w);
    bool ok = false;
    DOMAIN(w.PAR, w.NPAR, ok);
    if (!ok) return false;
    MODEL(w, true, false);
    XLOG(w);
    return !(w.XLL < w.OLDXLL - SCORING_MARGIN);
}

}  // namespace

void CMLE(MtbWork& w, MtbTrace& trace) {
    checkStop(trace.io());  // the search for N fits at every trial N
    const double tol = TOLERANCE_NUMERATOR / std::sqrt(w.XN);
    trace.fitHeading(w);
    MODEL(w, true, false);
    XLOG(w);

    for (int32_t iter = 0; iter < MAX_ITERATIONS; ++iter) {
        if (scoringStep(w, trace, iter)) {
            if (convergedAt(w, tol)) {
                w.MLOK = true;
                trace.converged(w, iter);
                return;
            }
        } else {
            // A Marquardt step from the same start; one that is accepted is
            // not tested for convergence.
            bool marquardtOk = false;
            MARQUA(w, trace, marquardtOk);
            if (!marquardtOk) {
                trace.marquardtFailed(w);
                copyInformation(w);
                if (invertCovmat(w, trace.out()) != 1.0f) trace.inaccurateAfterMarquardt(w, iter);
                break;
            }
        }
        trace.iterationRows(w, iter);
    }
    trace.noConvergence(w);
    w.MLOK = false;
}

}  // namespace ortolan
