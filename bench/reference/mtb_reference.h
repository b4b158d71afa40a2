#pragma once

#include <cstdint>

#include "engine/data/stats.h"

// The M(tb) estimator's arithmetic as it stood before its kernels were
// reworked for speed (the plain loops of INVERT and MINV, powers and
// logarithms formed at every use), without its listing lines. The
// benchmarks run it side by side with the engine's estimator, to measure
// the gain and to check that the results keep every bit.
namespace ortolan::mtb_reference {

struct Results {
    float NHAT = 0.0f;
    float SE = 0.0f;
    int32_t LOWER = 0;
    int32_t UPPER = 0;
};

// MTB with PRINT false: the estimate, its standard error and the profile
// bounds (-1 when not found); NHAT = 0 for rejected data.
Results MTB(const Stats& stats);

}  // namespace ortolan::mtb_reference
