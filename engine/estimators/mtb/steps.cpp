#include "engine/estimators/mtb/steps.h"

#include "engine/estimators/mtb/domain.h"
#include "engine/likelihood/invert_records.h"
#include "engine/estimators/mtb/model.h"
#include "engine/numerics/invert.h"

namespace ortolan {

void UPDAT(MtbWork& w) {
    const int32_t n = w.NPAR;
    for (int32_t i = 1; i <= n; ++i) {
        float s = 0.0f;
        for (int32_t k = 1; k <= n; ++k) s = static_cast<float>(s + w.COVMAT(i, k) * w.SCORE(k));
        w.PAR(i) += s;
    }
}

void MARQUA(MtbWork& w, const Control& io, ResultWriter& out, bool& OK) {
    constexpr int32_t ATTEMPTS = 10;
    constexpr float ACCEPTANCE_MARGIN = 0.1f;
    if (io.PRINT) out.line(" Subroutine MARQUA entered.");
    const int32_t n = w.NPAR;
    float lambda = 0.0f;
    for (int32_t i = 1; i <= n; ++i) lambda = static_cast<float>(lambda + w.INFMAT(i, i));
    lambda = lambda / static_cast<float>(n);
    for (int32_t attempt = 1; attempt <= ATTEMPTS; ++attempt) {
        for (int32_t k = 1; k <= n; ++k) {
            for (int32_t i = 1; i <= n; ++i) w.COVMAT(i, k) = w.INFMAT(i, k);
        }
        lambda = 4.0f * lambda;
        for (int32_t i = 1; i <= n; ++i) w.COVMAT(i, i) += lambda;
        float acc = 0.0f;
        InvertReport report;
        INVERT(w.COVMAT.a, n, MATRIX20_LD, acc, report);
        ++w.INVERSIONS;
        writeInvertRecords(out, report, n);
        if (w.MLFST && acc != 1.0f) out.line(" Matrix inversion called from MARQUA was not accurate.");
        for (int32_t i = 1; i <= n; ++i) {
            double step = 0.0;
            for (int32_t k = 1; k <= n; ++k) step += w.COVMAT(i, k) * w.OLDSCR(k);
            w.PAR(i) = w.OLDPAR(i) + step;
        }
        DOMAIN(w.PAR, n, OK);
        if (!OK) continue;
        MODEL(w, io, out, true, false);
        XLOG(w);
        if (w.XLL > w.OLDXLL - ACCEPTANCE_MARGIN) {
            OK = true;
            return;
        }
    }
    OK = false;
}

}  // namespace ortolan
