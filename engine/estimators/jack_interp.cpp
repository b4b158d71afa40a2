/*
 * Blends two neighbouring jackknife orders into one unrounded estimate. INTERP picks the order and
 * the share x from the test values, and the helper applies that share to the coefficients before
 * summing over f(i). The average probability comes last, because a fallback may still replace the
 * estimate.
 */
#include "engine/estimators/jack_interp.h"

#include <algorithm>

#include "engine/core/conversions.h"
#include "engine/estimators/closed_form_lines.h"

namespace ortolan {

using namespace closed_form;

namespace {

constexpr float CRITICAL = 3.84f;  // 5 percent point of chi-square, 1 d.f.

// Sum over i = 1..t of (x a(k, i) + (1 - x) a(l, i)) f(i); l = 0 stands for
// coefficients that are all 1.
float interpolated(const JackCoefficients& a, const Stats& s, int32_t t, float x, int k, int l) {
    float sum = 0.0f;
    for (int i = 1; i <= t; ++i) {
        const float other = l == 0 ? 1.0f : a(l, i);
        const float c = x * a(k, i) + (1.0f - x) * other;
        sum = sum + c * static_cast<float>(s.FK(i));
    }
    return sum;
}

}  // namespace

JackInterpolation INTERP(const Stats& s, const JackCoefficients& a, const JackOrderValues& X,
                         const JackOrderValues& NK) {
    const int32_t t = jackOccasions(s);
    const float M = s.RMT1;
    JackInterpolation r;

    const int32_t orders = std::min(JACK_ORDERS, t);
    int32_t m = orders;
    for (int32_t k = 1; k <= orders; ++k) {
        if (X(k) < CRITICAL) {
            m = k;
            break;
        }
    }

    bool fallBack = false;
    bool compareWithM = false;
    if (m >= 2) {
        // X(m - 1) = 6.84 and X(m) = 1.84 give x = 3 / 5 = 0.6, so order m weighs 0.6 and order m
        // - 1 weighs 0.4.
        const float x = (X(m - 1) - CRITICAL) / (X(m - 1) - X(m));
        r.nhat = interpolated(a, s, t, x, m, m - 1);
        compareWithM = true;
    } else if (m == 1) {
        const float f1 = static_cast<float>(s.FK(1));
        const float n0 = M + a(1, 1) * f1;
        // With M = 50, f(1) = 2 and a(1,1) = 0.8, n0 is 51.6 and z about 2.08, below 3.84; f1 / M
        // is 0.04, so n0 stands.
        const float z = n0 * f1 / (n0 - f1);
        if (z > CRITICAL) {
            // With X(1) below 3.84 and z above it, x lies between 0 and 1.
            const float x = (z - CRITICAL) / (z - X(1));
            r.nhat = interpolated(a, s, t, x, 1, 0);
        } else if (f1 / M <= 0.1f && M >= 20.0f) {
            r.nhat = n0;
            r.remark = JackInterpolation::Remark::mostSeen;
        } else {
            fallBack = true;
        }
    } else {
        // No order at all (t = 0 with animals, which no reader produces):
        // nothing to interpolate.
        fallBack = true;
    }
    if (compareWithM && r.nhat < M) fallBack = true;
    if (fallBack) {
        r.nhat = NK(1);
        r.remark = JackInterpolation::Remark::illConditioned;
    }
    r.averageP = probabilityOrZero(s.NDOT, static_cast<float>(t) * static_cast<float>(roundToInt(r.nhat)));
    return r;
}

}  // namespace ortolan
