#include "engine/likelihood/support_functions.h"

#include <algorithm>
#include <cmath>

#include "engine/numerics/dlgama.h"

namespace ortolan {

namespace {

constexpr double kSmallCount = 1.0E-05;  // below this n(j) ln n(j) is dropped

// x ln y, with the limit 0 when x is 0 whatever y is.
double xlogy(double x, double y) { return x == 0.0 ? 0.0 : x * std::log(y); }

// The occasions the record holds; the clamp keeps every index in range
// whatever a caller left in ITT.
int32_t occasions(const Stats& s) { return std::clamp(s.ITT, 0, MAX_OCCASIONS); }

// ln(N! / (N - M)!), the number of ways to choose which animals were caught.
double lnFallingFactorial(double n, double m) { return DLGAMA(n + 1.0) - DLGAMA(n - m + 1.0); }

}  // namespace

double H000ML(const Stats& s, float N) {
    const double n = N;
    const double t = s.RTT;
    const double m = s.RMT1;
    const double ndot = s.NDOT;
    const double p = ndot / (t * n);
    return -(lnFallingFactorial(n, m) + xlogy(ndot, p) + xlogy(t * n - ndot, 1.0 - p));
}

double H001ML(const Stats& s, float N) {
    const double n = N;
    const double t = s.RTT;
    const double m = s.RMT1;
    double sum = 0.0;
    for (int32_t j = 1; j <= occasions(s); ++j) {
        const double nj = s.NJ(j);
        const double aj = nj < kSmallCount ? 0.0 : nj * std::log(nj);
        sum += aj + xlogy(n - nj, n - nj);
    }
    return -(lnFallingFactorial(n, m) - xlogy(t * n, n) + sum);
}

double H010ML(const Stats& s, float N) {
    const double n = N;
    const double m = s.RMT1;
    const double T = s.RTT * n - static_cast<double>(s.SUMM);
    const double p = m / T;
    double lnFactorials = 0.0;
    for (int32_t j = 1; j <= occasions(s); ++j) {
        lnFactorials += DLGAMA(static_cast<double>(s.BIGM(j + 1)) - s.BIGM(j) + 1.0);
    }
    return -(lnFallingFactorial(n, m) + xlogy(m, p) + xlogy(T - m, 1.0 - p) - lnFactorials);
}

double H110ML(const Stats& s, H110Inputs& in, float N) {
    const double n = N;
    const double m = s.RMT1;
    const int32_t k = std::clamp(in.k, 1, occasions(s) + 1);

    double S1 = 0.0;
    double S2 = 0.0;
    for (int32_t j = 1; j < k; ++j) {
        const double atRisk = n - s.BIGM(j);
        const double missed = n - s.BIGM(j + 1);
        if (in.u(j) != 0) S1 += in.u(j) * std::log(in.u(j) / atRisk);
        S2 += xlogy(missed, missed / atRisk);
    }
    const double later = static_cast<double>(occasions(s)) - k + 1.0;  // occasions k..t
    const double caughtLater = m - s.BIGM(k);
    const double pk = caughtLater / (later * (n - m) + in.C8);
    in.pk = pk;
    in.S1 = S1;
    in.S2 = S2;
    return -(lnFallingFactorial(n, m) + S1 + S2 + xlogy(caughtLater, pk) + xlogy(later * n - in.C10, 1.0 - pk) - in.C0);
}

}  // namespace ortolan
