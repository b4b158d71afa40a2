#include "engine/estimators/mtb/model.h"

#include <cmath>

namespace ortolan {

void MODEL(MtbWork& w, const Control& io, ResultWriter& out, bool LC, bool LD) {
    if (!LC && !LD) {
        if (io.PRINT) out.line(" The model used here is C=P**(1/THETA).  This is a simple power model.");
        return;
    }
    const int32_t t = w.IT;
    const double theta = w.THETA();
    if (LC) {
        w.C(1) = 0.0;
        for (int32_t j = 2; j <= t; ++j) w.C(j) = std::pow(w.PAR(j), 1.0 / theta);
    }
    if (LD) {
        w.DCDP(1) = 0.0;
        w.DCDT(1) = 0.0;
        for (int32_t j = 2; j <= t; ++j) {
            const double p = w.PAR(j);
            w.DCDP(j) = std::pow(p, 1.0 / theta - 1.0) / theta;
            w.DCDT(j) = -std::pow(p, 1.0 / theta) * std::log(p) / (theta * theta);
        }
    }
}

void XLOG(MtbWork& w) {
    const int32_t t = w.IT;
    const double N = w.XN;
    double xll = w.SU(1) * std::log(w.PAR(1)) + (N - w.BM(2)) * std::log(1.0 - w.PAR(1));
    for (int32_t j = 2; j <= t; ++j) {
        const double p = w.PAR(j);
        const double c = w.C(j);
        xll += w.SU(j) * std::log(p) + (N - w.BM(j + 1)) * std::log(1.0 - p) + w.SM(j) * std::log(c) +
               (w.BM(j) - w.SM(j)) * std::log(1.0 - c);
    }
    w.XLL = xll;
}

void CLIKEQ(MtbWork& w) {
    const int32_t t = w.IT;
    const double N = w.XN;
    w.SCORE(1) = w.SU(1) / w.PAR(1) - (N - w.BM(2)) / (1.0 - w.PAR(1));
    double dtheta = 0.0;
    for (int32_t j = 2; j <= t; ++j) {
        const double p = w.PAR(j);
        const double c = w.C(j);
        const double a = w.SM(j) / c - (w.BM(j) - w.SM(j)) / (1.0 - c);
        w.SCORE(j) = w.SU(j) / p - (N - w.BM(j + 1)) / (1.0 - p) + a * w.DCDP(j);
        dtheta += a * w.DCDT(j);
    }
    w.SCORE(t + 1) = dtheta;
}

}  // namespace ortolan
