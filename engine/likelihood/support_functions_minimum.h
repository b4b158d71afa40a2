#pragma once

#include <cstdint>

#include "engine/numerics/localm.h"

namespace ortolan {

// A generous bound on the widenings of the search interval: the estimators
// need a few hundred at most for 500 animals with a single recapture.
inline constexpr int32_t MAX_WIDENINGS = 10000;

enum class SupportSearch {
    found,          // a minimum inside the interval
    wideningLimit,  // still at the upper end after MAX_WIDENINGS widenings
    notConverged,   // LOCALM did not meet its stopping rule
};

struct SupportMinimum {
    float x;   // the minimising N (unrounded)
    float fx;  // the support there, as the 32-bit value LOCALM keeps
    SupportSearch status;
    int32_t widenings;
};

// Minimum of a support function over N by LOCALM on [A, B] with tolerances
// EPS and TOL. A minimum within 0.1 of the upper end means that the
// likelihood is still rising there: the interval is moved on to
// [B - 1, B + WIDEN] and the search repeated, up to MAX_WIDENINGS times.
SupportMinimum minimiseSupport(const SupportFunction& F, float A, float B, float WIDEN, float EPS, float TOL);

}  // namespace ortolan
