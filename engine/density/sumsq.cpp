/*
 * Evaluates the density fit's least-squares criterion at one trial point and leaves the matching
 * information matrix in the work area. SUMSQ settles the weight matrix first, then the model
 * terms, and then sums F and PCOV in one double loop. Trial values, model terms and PCOV are
 * overwritten by each evaluation that gets past the strip limit.
 */
#include "engine/density/sumsq.h"

#include <cmath>
#include <span>

#include "engine/core/fortran_format.h"
#include "engine/density/update.h"
#include "engine/likelihood/invert_records.h"
#include "engine/numerics/invert.h"

namespace ortolan {

namespace {

constexpr double PENALTY = 1.0e15;
constexpr double F_CAP = 4.0e30;
constexpr float STRIP_LIMIT_INTERVALS = 1000.0f;

}  // namespace

void writeSumsqReport(ResultWriter& out, const SumsqReport& report, int32_t NGRID) {
    writeInvertRecords(out, report.invert, NGRID);
    if (report.inaccurate) {
        out.line("");
        out.line(" Accurracy of inverse of weight matrix is not guarranteed.");
        out.line(" Parameters are " + fmtG(report.X1, 14, 8) + fmtG(report.X2, 14, 8));
    }
}

bool beyondStripLimit(const DenWork& w, double W) { return W > static_cast<double>(STRIP_LIMIT_INTERVALS * w.INTERV); }

SumsqReport SUMSQ(DenWork& w, int32_t /*N*/, const double* X, double& F) {
    SumsqReport report;
    if (beyondStripLimit(w, X[1])) {
        // Returns before the work area is touched, so D0, W0 and PCOV still belong to the previous
        // evaluation.
        F = std::fabs(X[1]) * PENALTY + PENALTY;
        return report;
    }
    const double D = std::fabs(X[0]);
    const double W = std::fabs(X[1]);
    // Must precede UPDATE, which takes its strip width from W0.
    w.D0 = D;
    w.W0 = W;
    w.PCOV.a.fill(0.0);

    if (!w.DIRECT) {
        UPDATE(w);
        float ACC = 0.0f;
        INVERT(std::span<double, MATRIX20_SIZE>(w.COV.a), w.NGRID, 4, ACC, report.invert);
        report.inaccurate = ACC <= 0.0f;
        report.X1 = X[0];
        report.X2 = X[1];
    }

    F = 0.0;
    for (int32_t i = 1; i <= w.NGRID; ++i) {
        const double a = w.A(i);
        const double b = w.B(i);
        // With a = 0.04, b = 0.0003, W = 10 and D = 2: QFAC = 1.43, FIT = 2.86, DFDW = 0.092.
        w.QFAC(i) = 1.0 + a * W + b * W * W;
        w.FIT(i) = D * w.QFAC(i);
        w.DFDW(i) = D * (2.0 * b * W + a);
    }
    for (int32_t i = 1; i <= w.NGRID; ++i) {
        const double ri = static_cast<double>(w.Y(i)) - w.FIT(i);
        for (int32_t j = 1; j <= w.NGRID; ++j) {
            const double c = w.COV(i, j);
            const double rj = static_cast<double>(w.Y(j)) - w.FIT(j);
            F += ri * c * rj;
            w.PCOV(1, 1) += c * w.QFAC(i) * w.QFAC(j);
            w.PCOV(1, 2) += c * w.QFAC(i) * w.DFDW(j);
            w.PCOV(2, 2) += c * w.DFDW(i) * w.DFDW(j);
        }
    }
    // Only one off-diagonal element is summed, as the symmetry of COV makes the other equal.
    w.PCOV(2, 1) = w.PCOV(1, 2);
    if (F > F_CAP) F = F_CAP;
    return report;
}

}  // namespace ortolan
