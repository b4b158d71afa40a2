/*
 * Evaluates the recapture link, the log-likelihood and its score from the parameters in the shared
 * work record. MODEL has to bring C up to date before XLOG, and C, DCDP and DCDT before CLIKEQ,
 * because both read them as they stand. Logarithms and the powers p^(1/theta) are kept per
 * occasion in POWERS and reused while their arguments have the same bits.
 */
#include "engine/estimators/mtb/model.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace ortolan {

namespace {

// Compares bits rather than using ==, so that a not-a-number matches itself and 0.0 and -0.0 stay
// distinct.
bool sameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// p^(1/theta) for the p of occasion j, kept or formed (and kept).
double powerOf(MtbPowers& k, int32_t j, double p, double theta) {
    // The powers depend on theta too, so a new theta drops those of every occasion; the logarithms
    // do not, and stay.
    if (!sameBits(k.theta, theta)) {
        k.hasPower.fill(false);
        k.theta = theta;
    }
    if (!k.hasPower(j) || !sameBits(k.powerBase(j), p)) {
        k.powerBase(j) = p;
        k.power(j) = std::pow(p, 1.0 / theta);
        k.hasPower(j) = true;
    }
    return k.power(j);
}

// ln p and ln(1 - p) for the p of occasion j, kept or formed (and kept).
void logsOfP(MtbPowers& k, int32_t j, double p) {
    if (k.hasLogP(j) && sameBits(k.logPBase(j), p)) return;
    k.logPBase(j) = p;
    k.logP(j) = std::log(p);
    k.log1mP(j) = std::log(1.0 - p);
    k.hasLogP(j) = true;
}

// ln c and ln(1 - c) for the c of occasion j, kept or formed (and kept).
void logsOfC(MtbPowers& k, int32_t j, double c) {
    if (k.hasLogC(j) && sameBits(k.logCBase(j), c)) return;
    k.logCBase(j) = c;
    k.logC(j) = std::log(c);
    k.log1mC(j) = std::log(1.0 - c);
    k.hasLogC(j) = true;
}

}  // namespace

void MODEL(MtbWork& w, bool LC, bool LD) {
    const int32_t t = w.IT;
    const double theta = w.THETA();
    if (LC) {
        w.C(1) = 0.0;
        for (int32_t j = 2; j <= t; ++j) w.C(j) = powerOf(w.POWERS, j, w.PAR(j), theta);
    }
    if (LD) {
        w.DCDP(1) = 0.0;
        w.DCDT(1) = 0.0;
        for (int32_t j = 2; j <= t; ++j) {
            const double p = w.PAR(j);
            // For p = 0.25 and theta = 2, c is 0.5 and this gives 2 / 2 = 1.
            w.DCDP(j) = std::pow(p, 1.0 / theta - 1.0) / theta;
            logsOfP(w.POWERS, j, p);
            w.DCDT(j) = -powerOf(w.POWERS, j, p, theta) * w.POWERS.logP(j) / (theta * theta);
        }
    }
}

void XLOG(MtbWork& w) {
    const int32_t t = w.IT;
    const double N = w.XN;
    MtbPowers& k = w.POWERS;
    // Occasion 1 stands apart because c(1) = 0 would bring in 0 * ln 0, a not-a-number.
    logsOfP(k, 1, w.PAR(1));
    double xll = w.SU(1) * k.logP(1) + (N - w.BM(2)) * k.log1mP(1);
    for (int32_t j = 2; j <= t; ++j) {
        logsOfP(k, j, w.PAR(j));
        logsOfC(k, j, w.C(j));
        xll += w.SU(j) * k.logP(j) + (N - w.BM(j + 1)) * k.log1mP(j) + w.SM(j) * k.logC(j) +
               (w.BM(j) - w.SM(j)) * k.log1mC(j);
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
        // The derivative of the recapture terms with respect to c(j); p(j) and theta both act on
        // them through it.
        const double a = w.SM(j) / c - (w.BM(j) - w.SM(j)) / (1.0 - c);
        w.SCORE(j) = w.SU(j) / p - (N - w.BM(j + 1)) / (1.0 - p) + a * w.DCDP(j);
        dtheta += a * w.DCDT(j);
    }
    w.SCORE(t + 1) = dtheta;
}

}  // namespace ortolan
