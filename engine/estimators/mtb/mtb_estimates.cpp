/*
 * Turns the finished fit into the numbers of the report. Standard errors come first, because the
 * correlations and the intervals are built from them; p and theta are read from PAR, but N from
 * XN. The position k picks the interval formula: logit for p, log-normal for theta and for the
 * part of N above M(t+1).
 */
#include "engine/estimators/mtb/mtb_estimates.h"

#include <cmath>

namespace ortolan {

namespace {

constexpr float Z95 = 1.96f;

}  // namespace

void mtbEstimates(const MtbWork& w, MtbDetails& d) {
    const int32_t t = w.IT;
    const int32_t n = t + 2;
    std::vector<double> se(static_cast<size_t>(n));
    for (int32_t k = 1; k <= n; ++k) se[k - 1] = std::sqrt(std::fabs(w.COVMAT(k, k)));
    d.correlations.assign(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n), 1.0));
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = i + 1; j <= n; ++j) {
            const double r = w.COVMAT(i, j) / (se[i - 1] * se[j - 1]);
            d.correlations[i - 1][j - 1] = r;
            d.correlations[j - 1][i - 1] = r;
        }
    }

    const double z = Z95;
    const double mt = w.BM(t + 1);
    d.parameters.clear();
    for (int32_t k = 1; k <= n; ++k) {
        MtbParameter p;
        p.estimate = k == n ? w.XN : w.PAR(k);
        p.se = se[k - 1];
        const double est = p.estimate;
        // An estimate below 0.0001 gets a CV of 0 instead of a quotient; for theta this makes c =
        // 1, so both bounds equal the estimate.
        p.cv = est >= static_cast<double>(0.0001f) ? p.se / est : 0.0;
        if (k <= t) {
            // The interval p -+ 1.96 SE on the logit scale.
            const double c = std::exp(z * p.se / (est * (1.0 - est)));
            // With p = 0.2 and SE 0.05, c = exp(0.6125) = 1.845, giving 0.119 to 0.316.
            p.lower = est / (est + c * (1.0 - est));
            p.upper = est / (est + (1.0 - est) / c);
        } else if (k == t + 1) {
            const double c = std::exp(z * std::sqrt(std::log(1.0 + p.cv * p.cv)));
            p.lower = est / c;
            p.upper = est * c;
        } else {
            p.lower = mt;
            p.upper = mt;
            // Equality would divide by f0 = 0, so both bounds then stay at M(t+1).
            if (est != mt) {
                const double f0 = est - mt;
                const double c = std::exp(z * std::sqrt(std::log(1.0 + p.se * p.se / (f0 * f0))));
                p.lower = mt + f0 / c;
                p.upper = mt + f0 * c;
            }
        }
        d.parameters.push_back(p);
    }
}

}  // namespace ortolan
