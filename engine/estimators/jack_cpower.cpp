/*
 * Works out the power of a test by adding central chi-square probabilities under Poisson weights
 * until almost all the weight is used. Each weight comes from the one before it, while the degrees
 * of freedom rise by 2 per term. Failures come back as negative values in POWER, so a caller must
 * tell them from a probability.
 */
#include "engine/estimators/jack_cpower.h"

#include <cmath>
#include <cstdint>

#include "engine/numerics/cdtr.h"

namespace ortolan {

namespace {

constexpr float CRITICAL = 3.8416f;     // 5 percent point of chi-square, 1 d.f.
constexpr double LAMBDA_LIMIT = 700.0;  // beyond: the power is 1 to working precision
constexpr float WEIGHT_ENOUGH = 0.99999f;
constexpr float CDTR_FAILED = -0.9f;

// P(chi2(ndf) <= 3.8416), or a value at or below -0.9 when CDTR fails.
float lowerTail(int32_t ndf) {
    float p = 0.0f;
    int32_t ier = 0;
    CDTR(CRITICAL, ndf, p, ier);
    return p;
}

}  // namespace

// ALPHA is checked for its range but does not enter the sum; the level of the test is fixed by
// CRITICAL.
void CPOWER(float ALPHA, double LAMBDA, float& POWER) {
    POWER = -1.0f;
    if (ALPHA > 1.0f || ALPHA < 0.0f || LAMBDA < 0.0) return;
    if (LAMBDA >= LAMBDA_LIMIT) {
        POWER = 1.0f;
        return;
    }
    // Just below the limit of 700 this is about e^-350, which a 32-bit real would turn into 0,
    // leaving every later weight 0 too.
    double q = LAMBDA > 0.0 ? std::exp(-LAMBDA / 2.0) : 1.0;
    float p = lowerTail(1);
    if (p <= CDTR_FAILED) {
        POWER = -2.0f;
        return;
    }
    double sum = q * p;
    double cumulative = q;
    int32_t j = 1;
    int32_t ndf = 1;
    if (cumulative < WEIGHT_ENOUGH) {
        do {
            if (j > CPOWER_MAX_TERMS) {
                POWER = -2.0f;
                return;
            }
            // Uses j before it is raised. For LAMBDA = 2 the weights run 0.368, 0.368, 0.184.
            q = (LAMBDA / 2.0) * q / j;
            cumulative = cumulative + q;
            ndf = ndf + 2;
            j = j + 1;
            p = lowerTail(ndf);
            if (p <= CDTR_FAILED) {
                POWER = -2.0f;
                return;
            }
            sum = sum + q * p;
        } while (cumulative <= WEIGHT_ENOUGH);
    }
    // The weight left out is below about 0.00001 and counts as power. LAMBDA = 0 skips the loop
    // and gives about 0.05, the level of the test.
    POWER = static_cast<float>(1.0 - sum);
}

}  // namespace ortolan
