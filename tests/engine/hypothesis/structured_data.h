#pragma once

#include <array>

#include "tests/engine/hypothesis/capture_histories.h"

namespace ortolan::testing {

// Designs of 200 animals on 7 occasions, each with one clear structure:
// constant p = 0.3; strong time variation; a strong trap response (first
// capture 0.12, recapture 0.45); strong heterogeneity (half the animals at
// 0.04, half at 0.55); and a population that is not closed.
inline Histories constantP(uint32_t seed) {
    return generateHistories(seed, 200, 7, [](double, int, bool) { return 0.3; });
}

inline Histories timeVarying(uint32_t seed) {
    return generateHistories(seed, 200, 7, [](double, int j, bool) {
        constexpr std::array<double, 7> p = {0.1, 0.45, 0.15, 0.5, 0.2, 0.4, 0.12};
        return p[static_cast<size_t>(j)];
    });
}

inline Histories trapResponse(uint32_t seed) {
    return generateHistories(seed, 200, 7, [](double, int, bool caughtBefore) { return caughtBefore ? 0.45 : 0.12; });
}

inline Histories heterogeneous(uint32_t seed) {
    return generateHistories(seed, 200, 7, [](double a, int, bool) { return a < 0.5 ? 0.04 : 0.55; });
}

// Not closed: each animal is present on 4 consecutive occasions of the 7,
// from occasion 1 + floor(4a) (a its own uniform draw), caught with p = 0.5
// while present.
inline Histories openPopulation(uint32_t seed) {
    return generateHistories(seed, 200, 7, [](double a, int j, bool) {
        const int entry = static_cast<int>(a * 4.0);
        return (j >= entry && j <= entry + 3) ? 0.5 : 0.0;
    });
}

}  // namespace ortolan::testing
