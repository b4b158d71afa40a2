/*
 * Lists, for one animal at a time, the positions at which it was caught, and turns that list into
 * table entries. Each animal is scanned twice because Q follows a different rule; the second scan
 * overwrites the shared buffer, so z, r and m must be finished first.
 */
#include "engine/hypothesis/capture_counts.h"

#include <algorithm>
#include <array>

namespace ortolan {

namespace {

constexpr float kCaught = 0.1f;

// Positions 1..t of the animal's captures under the given rule, in order.
template <class Rule>
int32_t capturesOf(const CaptureStore& store, const OccasionList& list, int32_t t, int32_t animal, Rule caught,
                   std::array<int32_t, MAX_OCCASIONS>& positions) {
    int32_t n = 0;
    for (int32_t j = 1; j <= t; ++j) {
        const int32_t occasion = list.OCCLST(j);
        if (occasion < 1 || occasion > store.NOCC) continue;
        // Stores the position in the list, not the occasion number: with occasions 2, 4, 6 a
        // capture on 4 is stored as 2.
        if (caught(store.x(animal, occasion), store.y(animal, occasion))) positions[n++] = j;
    }
    return n;
}

}  // namespace

CaptureCounts countCaptures(const CaptureStore& store, const OccasionList& list) {
    CaptureCounts c;
    const int32_t t = std::clamp(list.NSEL, 0, MAX_OCCASIONS);
    const auto xOrY = [](float x, float y) { return x >= kCaught || y >= kCaught; };
    const auto xAlone = [](float x, float) { return x >= kCaught; };
    std::array<int32_t, MAX_OCCASIONS> at{};
    for (int32_t k = 1; k <= store.NANIM; ++k) {
        const int32_t n = capturesOf(store, list, t, k, xOrY, at);
        for (int32_t i = 0; i < n; ++i) c.z(n, at[i]) += 1.0f;
        // Captures at 1, 3 and 4 add one to r(1, 3), r(1, 4), m(3) and m(4).
        for (int32_t i = 1; i < n; ++i) {
            c.r(at[0], at[i]) += 1.0f;
            c.m(at[i]) += 1.0f;
        }
        const int32_t nx = capturesOf(store, list, t, k, xAlone, at);
        // Without a capture at[0] would be left over from an earlier scan.
        if (nx > 0) c.Q(at[0], nx) += 1.0f;
    }
    return c;
}

}  // namespace ortolan
