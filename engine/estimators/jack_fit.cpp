/*
 * Fits the jackknife in one pass: coefficients, estimates of each order, tests between
 * neighbouring orders, weights from the test powers, then the final estimate. Two results part
 * ways here: the weighted mean of the orders serves only the variance, while N-hat comes from
 * INTERP, which reads the test values X. The cases of no animal and one animal return early, with
 * the coefficients already stored in the details.
 */
#include "engine/estimators/jack_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/conversions.h"
#include "engine/estimators/intervals.h"
#include "engine/estimators/jack_coeff.h"
#include "engine/estimators/jack_cpower.h"
#include "engine/estimators/jack_interp.h"
#include "engine/likelihood/lognormal_interval.h"

namespace ortolan {

namespace {

constexpr float Z95 = 1.96f;
constexpr float ALPHA = 0.05f;

}  // namespace

Estimate fitJackknife(const Stats& s, float TOL2) {
    Estimate e(CODE_JACK);
    JackknifeDetails d;
    const int32_t t = jackOccasions(s);
    // For t = 31 the statistics record holds M(t+1) only in its real copy.
    const float M = s.RMT1;
    const int32_t mt1 = truncateToInt(M);
    COEFF(t, d.a);
    const JackCoefficients& a = d.a;
    if (mt1 == 0) {
        d.animals = JackknifeDetails::Animals::none;
        e.notes.push_back("No animals captured.");
        e.details = d;
        return e;
    }
    // Returning here also keeps M - 1, a divisor in the tests below, away from zero.
    if (mt1 == 1) {
        d.animals = JackknifeDetails::Animals::one;
        e.notes.push_back("Because only one animal was captured, the estimate will be taken as 1.0, with variance 1.0");
        e.nhat = 1.0f;
        e.se = 1.0f;
        e.details = d;
        return e;
    }

    JackOrderValues N, SEK, X, P, w;
    for (int k = 1; k <= JACK_ORDERS; ++k) {
        float nk = 0.0f;
        float sq = 0.0f;
        for (int i = 1; i <= t; ++i) {
            const float fi = static_cast<float>(s.FK(i));
            nk = nk + a(k, i) * fi;
            sq = sq + a(k, i) * a(k, i) * fi;
        }
        N(k) = nk;
        // The variance is the sum of a^2 f less N(k). With t = 5 and f(1) = 10 alone, a(1, 1) =
        // 1.8 gives 32.4 - 18 = 14.4 and an SE of about 3.79. The floor at 0 keeps the square root
        // defined.
        SEK(k) = std::sqrt(std::max(0.0f, sq - nk));
        X(k) = 0.0f;
        P(k) = 0.0f;
        w(k) = 0.0f;
    }

    // Test of N(k+1) against N(k): the difference is a linear combination of
    // the f(i), whose variance given M(t+1) is S.
    // With t = 0 there is no test and the one weight stays on order 1.
    const int32_t tests = std::max(0, std::min(4, t - 1));
    // The last order tested starts with the whole weight and is multiplied by the power of each
    // test that is carried out.
    w(tests + 1) = 1.0f;
    for (int k = 1; k <= tests; ++k) {
        const float diff = N(k + 1) - N(k);
        float sk = 0.0f;
        for (int i = 1; i <= t; ++i) {
            const float da = a(k, i) - a(k + 1, i);
            sk = sk + static_cast<float>(s.FK(i)) * (da * da);
        }
        sk = sk - diff * diff / M;
        X(k) = sk;
        // A variance of zero or less cannot be divided by. X(k) keeps that value, which INTERP
        // reads as below its critical point, so its search can stop at this order.
        if (sk <= 0.0f) continue;
        X(k) = diff * diff / (sk * M / (M - 1.0f));
        // The non-centrality is estimated as X(k) - 1, which would be negative here, so the power
        // is set to the level of the test. Above that, X(k) = 5 gives LAMBDA = 4 and a power of
        // about 0.52.
        if (X(k) < 1.0f) {
            P(k) = ALPHA;
        } else {
            float power = 0.0f;
            CPOWER(ALPHA, static_cast<double>(std::max(0.0f, X(k) - 1.0f)), power);
            P(k) = power;
        }
        float before = 1.0f;
        for (int j = 1; j < k; ++j) before = before * P(j);
        // The weight is the chance that the tests before k reject and test k does not. With two
        // tests of powers 0.8 and 0.3 the weights are 0.2, 0.8 * 0.7 = 0.56 and 0.8 * 0.3 = 0.24,
        // which add up to 1.
        w(k) = (1.0f - P(k)) * before;
        w(tests + 1) = w(tests + 1) * P(k);
    }

    // The estimates of the orders weighted by the powers of the tests.
    const int32_t orders = std::min(JACK_ORDERS, t);
    float nbar = 0.0f;
    for (int k = 1; k <= orders; ++k) nbar = nbar + w(k) * N(k);
    float within = 0.0f;
    float between = 0.0f;
    for (int k = 1; k <= orders; ++k) {
        // The variance has two parts: the mean variance of the orders and the spread of their
        // estimates about nbar, so disagreement between orders widens the standard error.
        within = within + w(k) * (SEK(k) * SEK(k));
        const float spread = N(k) - nbar;
        between = between + w(k) * (spread * spread);
    }
    const float vw = within + between;
    for (int k = 1; k <= orders; ++k) {
        // Rows exist for at most t orders. The last row's X and P are still 0, since no test
        // follows it.
        d.orders.push_back({N(k), SEK(k), N(k) - Z95 * SEK(k), N(k) + Z95 * SEK(k), X(k), P(k), w(k)});
    }

    d.interpolation = INTERP(s, a, X, N);
    // Rounding comes before the interval, so the bounds are worked from the same whole number that
    // is reported.
    const auto NHAT = static_cast<float>(roundToInt(d.interpolation.nhat));
    e.nhat = estimateOf(NHAT);
    e.se = std::sqrt(vw);
    e.lognormal = foundInterval(lognormalInterval(NHAT, M, vw, TOL2));
    e.details = d;
    return e;
}

}  // namespace ortolan
