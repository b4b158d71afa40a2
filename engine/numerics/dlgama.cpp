#include "engine/numerics/dlgama.h"

#include <algorithm>
#include <cmath>

namespace ortolan {

namespace {

// 32-bit constants, widened when used: their rounding is part of the result.
constexpr float kHalfLn2Pi = 0.9189385f;
constexpr float kC1 = 1.0f / 12.0f;
constexpr float kC2 = -1.0f / 360.0f;
constexpr float kC3 = 1.0f / 1260.0f;
constexpr float kC4 = -1.0f / 1680.0f;
constexpr float kHalf = 0.5f;
constexpr float kShift = 7.0f;     // series used from here on
constexpr float kLarge = 1.0E10f;  // beyond this only x (ln x - 1)

constexpr double kHuge = 1.0E30;   // keeps x ln x finite
constexpr double kTiny = 1.0E-35;  // stands in for arguments <= 0

}  // namespace

double DLGAMA(double X) {
    if (X >= kLarge) {
        X = std::min(X, kHuge);
        return X * (std::log(X) - 1.0);
    }
    X = std::max(X, kTiny);
    double Z = 1.0;
    while (X < kShift) {
        Z = Z * X;
        X = X + 1.0;
    }
    Z = -std::log(Z);
    const double T = 1.0 / (X * X);
    const double S = ((kC4 * T + kC3) * T + kC2) * T + kC1;
    return (X - kHalf) * std::log(X) - X + kHalfLn2Pi + S / X + Z;
}

}  // namespace ortolan
