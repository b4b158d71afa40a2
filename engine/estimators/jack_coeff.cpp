/*
 * Fills the coefficient table that turns capture frequencies into jackknife estimates. Every entry
 * starts at 1, which alone would count each caught animal once, and the formulas then add or
 * subtract the correction of each order. Order k changes just the entries for f(1) to f(k).
 */
#include "engine/estimators/jack_coeff.h"

namespace ortolan {

void COEFF(int32_t t, JackCoefficients& a) {
    a.fill(1.0f);
    // The limits are set directly because the formulas would treat 31 as a real count: a(1, 1)
    // would be 1 + 30/31, about 1.97, and not 2.
    if (t == JACK_MANY_OCCASIONS) {
        a(1, 1) = 2.0f;
        a(2, 1) = 3.0f;
        a(2, 2) = 0.0f;
        a(3, 1) = 4.0f;
        a(3, 2) = -2.0f;
        a(3, 3) = 2.0f;
        a(4, 1) = 5.0f;
        a(4, 2) = -5.0f;
        a(4, 3) = 5.0f;
        a(4, 4) = 0.0f;
        a(5, 1) = 6.0f;
        a(5, 2) = -9.0f;
        a(5, 3) = 11.0f;
        a(5, 4) = -4.0f;
        a(5, 5) = 2.0f;
        return;
    }
    // An order above t has no meaning (it would divide by zero): its
    // coefficients stay 1, so that its estimate is M(t+1).
    const float T = static_cast<float>(t);
    // Each return stops before the first order above t. Order 3 at t = 2, for example, would
    // divide by T - 2 = 0.
    if (t < 1) return;
    a(1, 1) += (T - 1.0f) / T;
    if (t < 2) return;
    // At t = 5 this gives 1 + 7/5 = 2.4, and the next line gives 1 - 9/20 = 0.55.
    a(2, 1) += (2.0f * T - 3.0f) / T;
    a(2, 2) -= (T - 2.0f) * (T - 2.0f) / (T * (T - 1.0f));
    if (t < 3) return;
    a(3, 1) += 3.0f * (T - 2.0f) / T;
    a(3, 2) -= (3.0f * T * T - 15.0f * T + 19.0f) / (T * (T - 1.0f));
    a(3, 3) += (T - 3.0f) * (T - 3.0f) * (T - 3.0f) / (T * (T - 1.0f) * (T - 2.0f));
    if (t < 4) return;
    const float t4 = T - 4.0f;
    a(4, 1) += (4.0f * T - 10.0f) / T;
    a(4, 2) -= (6.0f * T * T - 36.0f * T + 55.0f) / (T * (T - 1.0f));
    a(4, 3) += (4.0f * T * T * T - 42.0f * T * T + 148.0f * T - 175.0f) / (T * (T - 1.0f) * (T - 2.0f));
    a(4, 4) -= t4 * t4 * t4 * t4 / (T * (T - 1.0f) * (T - 2.0f) * (T - 3.0f));
    if (t < 5) return;
    const float t5 = T - 5.0f;
    const float t5p5 = t5 * t5 * t5 * t5 * t5;
    const float t4p5 = t4 * t4 * t4 * t4 * t4;
    a(5, 1) += (5.0f * T - 15.0f) / T;
    a(5, 2) -= (10.0f * T * T - 70.0f * T + 125.0f) / (T * (T - 1.0f));
    a(5, 3) += (10.0f * T * T * T - 120.0f * T * T + 485.0f * T - 660.0f) / (T * (T - 1.0f) * (T - 2.0f));
    // The difference is negative, so this lowers the coefficient: at t = 5 it adds (0 - 1)/120.
    a(5, 4) += (t5p5 - t4p5) / (T * (T - 1.0f) * (T - 2.0f) * (T - 3.0f));
    a(5, 5) += t5p5 / (T * (T - 1.0f) * (T - 2.0f) * (T - 3.0f) * (T - 4.0f));
}

}  // namespace ortolan
