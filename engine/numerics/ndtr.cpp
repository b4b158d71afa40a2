/*
 * Computes the normal distribution function from a tail polynomial at |X|, reflected for negative
 * X.
 */
#include "engine/numerics/ndtr.h"

#include <cmath>

namespace ortolan {

void NDTR(float X, float& P) {
    const double A = std::fabs(static_cast<double>(X));
    const double T = 1.0 / (1.0 + 0.2316419 * A);
    const double D = 0.3989423 * std::exp(-(A * A) / 2.0);
    double PD = 1.0 - D * T * ((((1.330274 * T - 1.821256) * T + 1.781478) * T - 0.3565638) * T + 0.3193815);
    // A NaN X fails this test and reaches P as NaN.
    if (X < 0.0f) {
        PD = 1.0 - PD;
    }
    P = static_cast<float>(PD);
}

}  // namespace ortolan
