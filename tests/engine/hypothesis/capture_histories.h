#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/data/capture_store.h"

namespace ortolan::testing {

using Histories = std::vector<std::string>;

// A capture store holding the histories, one string per animal with one
// character per occasion: '1' a capture at (1, 1), '0' none, any other digit
// d a capture at (d, d).
inline CaptureStore storeOf(const Histories& histories) {
    CaptureStore store;
    store.NOCC = histories.empty() ? 0 : static_cast<int32_t>(histories.front().size());
    store.NANIM = static_cast<int32_t>(histories.size());
    store.CAPRD = store.NANIM > 0;
    for (int k = 1; k <= store.NANIM; ++k) {
        for (int j = 1; j <= store.NOCC; ++j) {
            const float v = static_cast<float>(histories[k - 1][j - 1] - '0');
            store.XCAP((k - 1) * store.NOCC + j) = v;
            store.YCAP((k - 1) * store.NOCC + j) = v;
            store.XMAX = std::max(store.XMAX, v);
            store.YMAX = std::max(store.YMAX, v);
        }
    }
    return store;
}

// The probability that an animal is caught on occasion j (0-based), given
// its own uniform draw a (its class, for heterogeneity) and whether it has
// been caught before.
using CaptureProbability = std::function<double(double a, int j, bool caughtBefore)>;

// Capture histories of N animals over T occasions drawn with the minimal
// standard generator (x = 48271 x mod 2^31 - 1, std::minstd_rand): per
// animal one draw a, then one draw per occasion, caught when the draw is
// below the probability. Animals never caught are left out. The Python
// reference that gives the tests' expected values draws the same numbers in
// the same order, so both work on the same data.
inline Histories generateHistories(uint32_t seed, int N, int T, const CaptureProbability& probability) {
    std::minstd_rand g(seed);
    const auto draw = [&g] { return static_cast<double>(g()) / 2147483647.0; };
    Histories out;
    for (int i = 0; i < N; ++i) {
        const double a = draw();
        bool caught = false;
        std::string h;
        for (int j = 0; j < T; ++j) {
            const bool c = draw() < probability(a, j, caught);
            h += c ? '1' : '0';
            caught = caught || c;
        }
        if (caught) out.push_back(h);
    }
    return out;
}

}  // namespace ortolan::testing
