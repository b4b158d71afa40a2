#include "engine/numerics/cdtr.h"

#include <array>
#include <cmath>

#include "engine/numerics/ndtr.h"

namespace ortolan {

namespace {

constexpr float kSeriesMaxX = 100.0f;  // above: Fisher's approximation
constexpr int32_t kSeriesMaxNDF = 60;  // above: Fisher's approximation
constexpr int32_t kMaxTerms = 100;
constexpr double kTermTol = 1.0E-6;
constexpr double kExpLimit = 88.0;  // exp stays inside the 32-bit range
constexpr double kSqrtPi = 1.7724538509055160273;

// n! for n = 0..30, as the doubles nearest the exact integers; even NDF up to
// 60 needs (NDF/2)! exactly as tabulated, not a product that rounds as it goes.
constexpr std::array<double, 31> kFactorial = {
    1.0,
    1.0,
    2.0,
    6.0,
    24.0,
    120.0,
    720.0,
    5040.0,
    40320.0,
    362880.0,
    3628800.0,
    39916800.0,
    479001600.0,
    6227020800.0,
    87178291200.0,
    1307674368000.0,
    20922789888000.0,
    355687428096000.0,
    6402373705728000.0,
    121645100408832000.0,
    2432902008176640000.0,
    51090942171709440000.0,
    1124000727777607680000.0,
    25852016738884976640000.0,
    620448401733239439360000.0,
    15511210043330985984000000.0,
    403291461126605635584000000.0,
    10888869450418352160768000000.0,
    304888344611713860501504000000.0,
    8841761993739701954543616000000.0,
    265252859812191058636308480000000.0,
};

}  // namespace

void CDTR(float X, int32_t NDF, float& P, int32_t& IER) {
    if (NDF < 1 || X <= 0.0f) {
        IER = -1;
        P = -1.0E25f;
        return;
    }
    if (X <= kSeriesMaxX && NDF <= kSeriesMaxNDF) {
        const double a = NDF / 2.0;
        const double x = X / 2.0;
        double term = x / (a + 1.0);
        double sum = 1.0;
        double d = a + 1.0;
        for (int32_t k = 0; k < kMaxTerms; ++k) {
            sum = sum + term;
            if (std::fabs(term) <= kTermTol) {
                break;
            }
            d = d + 1.0;
            term = x * term / d;
        }
        double G;
        if (NDF % 2 == 0) {
            G = kFactorial[NDF / 2];
        } else {
            double product = 1.0;
            for (int32_t i = 1; i <= NDF; i += 2) {
                product = product * (i / 2.0);
            }
            G = kSqrtPi * product;
        }
        const double U = std::log(sum / G) + a * std::log(x) - x;
        if (U > kExpLimit) {
            P = 1.0f;
        } else if (U > -kExpLimit) {
            P = static_cast<float>(std::exp(U));
        } else {
            P = 0.0f;
        }
    } else {
        // 2 NDF - 1 in 64 bits: no overflow for any 32-bit NDF.
        const float Z = std::sqrt(2.0f * X) - std::sqrt(static_cast<float>(2 * static_cast<int64_t>(NDF) - 1));
        NDTR(Z, P);
    }
    if (P > 1.0f || P < 0.0f) {
        IER = 1;
        P = 1.0E25f;
    }
}

}  // namespace ortolan
