#include "engine/estimators/mtb/information.h"

#include "engine/likelihood/invert_records.h"
#include "engine/numerics/invert.h"
#include "engine/numerics/lanes.h"

namespace ortolan {

namespace {

// Rows and columns 1..t+1 of the information, on a cleared INFMAT.
void conditionalBlock(MtbWork& w) {
    const int32_t t = w.IT;
    const double N = w.XN;
    const double p1 = w.PAR(1);
    w.INFMAT(1, 1) = N / (p1 * (1.0 - p1));
    double q = 1.0 - p1;  // Q(j), the probability of not being caught before j
    double thetaTheta = 0.0;
    for (int32_t j = 2; j <= t; ++j) {
        const double p = w.PAR(j);
        const double c = w.C(j);
        const double e = (1.0 - q) / (c * (1.0 - c));
        w.INFMAT(j, j) = N * (q / (p * (1.0 - p)) + e * w.DCDP(j) * w.DCDP(j));
        w.INFMAT(j, t + 1) = N * e * w.DCDP(j) * w.DCDT(j);
        w.INFMAT(t + 1, j) = w.INFMAT(j, t + 1);
        thetaTheta += e * w.DCDT(j) * w.DCDT(j);
        q *= 1.0 - p;
    }
    w.INFMAT(t + 1, t + 1) = N * thetaTheta;
}

void clear(Matrix20& a, int32_t n) {
    for (int32_t k = 1; k <= n; ++k) lanes::clear(&a(1, k), n);
}

void copyBlock(const Matrix20& from, Matrix20& to, int32_t n) {
    for (int32_t k = 1; k <= n; ++k) lanes::copy(&to(1, k), from.a.data() + idx20(1, k), n);
}

}  // namespace

// COVMAT = INFMAT: both cleared, then the elements the information sets,
// the diagonal and row and column t+1, copied.
void CINFO(MtbWork& w) {
    const int32_t t = w.IT;
    const int32_t n = t + 1;
    clear(w.INFMAT, n);
    clear(w.COVMAT, n);
    conditionalBlock(w);
    for (int32_t j = 1; j <= t; ++j) {
        w.COVMAT(j, j) = w.INFMAT(j, j);
        w.COVMAT(j, n) = w.INFMAT(j, n);
        w.COVMAT(n, j) = w.INFMAT(n, j);
    }
    w.COVMAT(n, n) = w.INFMAT(n, n);
}

void FINFO(MtbWork& w, ResultWriter& out) {
    const int32_t t = w.IT;
    const int32_t n = t + 2;
    clear(w.INFMAT, n);
    conditionalBlock(w);
    double p0 = 1.0;  // P0, the probability of never being caught
    for (int32_t j = 1; j <= t; ++j) {
        w.INFMAT(j, n) = 1.0 / (1.0 - w.PAR(j));
        w.INFMAT(n, j) = w.INFMAT(j, n);
        p0 *= 1.0 - w.PAR(j);
    }
    w.INFMAT(n, n) = (1.0 - p0) / (w.XN * p0);
    copyBlock(w.INFMAT, w.COVMAT, n);
    float acc = 0.0f;
    InvertReport report;
    INVERT(w.COVMAT.a, n, MATRIX20_LD, acc, report);
    writeInvertRecords(out, report, n);
    if (acc != 1.0f) {
        out.line(" Inversion of information matrix called from Subroutine \"FINFO\" is not accurate.");
    }
}

}  // namespace ortolan
