/*
 * Divides and multiplies the estimate's excess over the animals caught by one factor to place the
 * two ends.
 */
#include "engine/models/chao_interval.h"

#include <cmath>

namespace ortolan {

ValueInterval chaoInterval(double nhat, double animals, double variance) {
    const double f0 = nhat - animals;
    if (!std::isfinite(f0) || !std::isfinite(variance) || f0 < 0.0 || variance < 0.0) return {};
    // Must precede the division by f0 squared.
    if (f0 == 0.0) return {animals, animals};
    const double C = std::exp(1.96 * std::sqrt(std::log1p(variance / (f0 * f0))));
    return {animals + f0 / C, animals + f0 * C};
}

}  // namespace ortolan
