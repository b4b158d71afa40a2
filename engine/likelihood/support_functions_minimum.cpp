/*
 * Searches for a minimum and moves the interval upwards while the result sits at its upper end.
 */
#include "engine/likelihood/support_functions_minimum.h"

#include <cmath>

namespace ortolan {

namespace {

constexpr float kAtEnd = 0.1f;  // a minimum this close to B lies at the end

}  // namespace

SupportMinimum minimiseSupport(const SupportFunction& F, float A, float B, float WIDEN, float EPS, float TOL) {
    float a = A;
    float b = B;
    for (int32_t widenings = 0;; ++widenings) {
        const LocalMinimum m = LOCALM(a, b, EPS, TOL, F);
        if (!m.converged) return {m.x, m.fx, SupportSearch::notConverged, widenings};
        if (!(std::fabs(m.x - b) <= kAtEnd)) return {m.x, m.fx, SupportSearch::found, widenings};
        if (widenings == MAX_WIDENINGS) return {m.x, m.fx, SupportSearch::wideningLimit, widenings};
        // a must be taken from b before b moves. With B = 100 and WIDEN = 50 the next intervals
        // are [99, 150] and [149, 200], each overlapping the last by 1.
        a = b - 1.0f;
        b = b + WIDEN;
    }
}

}  // namespace ortolan
