/*
 * Supplies the steps by which a conditional fit moves its parameters. INVERT overwrites COVMAT, so
 * the information is copied from INFMAT again before each new inversion. UPDAT adds its step to
 * the current PAR, whereas MARQUA restarts from OLDPAR and OLDSCR, which must hold the values from
 * the start of the iteration.
 */
#include "engine/estimators/mtb/steps.h"

#include "engine/estimators/mtb/domain.h"
#include "engine/estimators/mtb/model.h"
#include "engine/likelihood/invert_records.h"
#include "engine/numerics/invert.h"
#include "engine/numerics/lanes.h"

namespace ortolan {

void copyInformation(MtbWork& w) {
    for (int32_t k = 1; k <= w.NPAR; ++k) {
        for (int32_t i = 1; i <= w.NPAR; ++i) w.COVMAT(i, k) = w.INFMAT(i, k);
    }
}

float invertCovmat(MtbWork& w, ResultWriter& out) {
    float acc = 0.0f;
    InvertReport report;
    INVERT(w.COVMAT.a, w.NPAR, MATRIX20_LD, acc, report);
    // The upper-bound search compares this count with its budget, so an inversion made by a fit
    // outside this function would escape the limit.
    ++w.INVERSIONS;
    writeInvertRecords(out, report, w.NPAR);
    return acc;
}

// Each s(i) is formed as written, k = 1..n in order and rounded to 32 bits
// after every addition; the rows are taken two at a time.
void UPDAT(MtbWork& w) {
    using lanes::Pair;
    const int32_t n = w.NPAR;
    double s[MTB_MAX_PARAMETERS];  // 32-bit sums, held in 64 bits
    lanes::clear(s, n);
    for (int32_t k = 1; k <= n; ++k) {
        const double* column = &w.COVMAT(1, k);
        const double score = w.SCORE(k);
        const Pair sv = lanes::splat(score);
        int32_t i = 0;
        for (; i + lanes::WIDTH <= n; i += lanes::WIDTH) {
            lanes::store(s + i, lanes::roundToFloat(lanes::load(s + i) + lanes::load(column + i) * sv));
        }
        // Takes the row left over when n is odd, with the same rounding as the pairs.
        for (; i < n; ++i) s[i] = static_cast<float>(s[i] + column[i] * score);
    }
    for (int32_t i = 1; i <= n; ++i) w.PAR(i) += s[i - 1];
}

void MARQUA(MtbWork& w, MtbTrace& trace, bool& OK) {
    constexpr int32_t ATTEMPTS = 10;
    constexpr float ACCEPTANCE_MARGIN = 0.1f;
    trace.marquardtEntered();
    const int32_t n = w.NPAR;
    float lambda = 0.0f;
    for (int32_t i = 1; i <= n; ++i) lambda = static_cast<float>(lambda + w.INFMAT(i, i));
    lambda = lambda / static_cast<float>(n);
    for (int32_t attempt = 1; attempt <= ATTEMPTS; ++attempt) {
        // A fresh copy is needed because the last attempt left an inverse in COVMAT.
        copyInformation(w);
        // Raised before use: a mean diagonal of 2 gives 8, then 32, and so shorter steps.
        lambda = 4.0f * lambda;
        for (int32_t i = 1; i <= n; ++i) w.COVMAT(i, i) += lambda;
        // An inaccurate inverse only warns; the domain and likelihood tests still decide.
        if (invertCovmat(w, trace.out()) != 1.0f) trace.marquardtInaccurate(w);
        for (int32_t i = 1; i <= n; ++i) {
            double step = 0.0;
            for (int32_t k = 1; k <= n; ++k) step += w.COVMAT(i, k) * w.OLDSCR(k);
            w.PAR(i) = w.OLDPAR(i) + step;
        }
        DOMAIN(w.PAR, n, OK);
        if (!OK) continue;
        MODEL(w, true, false);
        XLOG(w);
        // From OLDXLL = -50, a value of -50.05 is accepted and -50.2 is not.
        if (w.XLL > w.OLDXLL - ACCEPTANCE_MARGIN) {
            OK = true;
            return;
        }
    }
    // DOMAIN may have left OK true on an attempt that the likelihood test then refused.
    OK = false;
}

}  // namespace ortolan
