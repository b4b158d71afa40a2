#pragma once

#include <cstdint>

#include "engine/estimators/mtb/mtb_work.h"

namespace ortolan {

// DOMAIN: whether PAR(1..NPAR) lies in the admissible region of the M(tb)
// fit: every probability PAR(1..NPAR-1) strictly between 0 and 1, and the
// power PAR(NPAR) above 0. A probability that is exactly zero (of either
// sign) is first replaced by 0.001 (the 32-bit value), so that a step landing
// on the boundary is judged at a point just inside it. Every element is
// examined; a not-a-number is not admissible. NPAR < 1 is not admissible.
void DOMAIN(Array1<double, MTB_MAX_PARAMETERS>& PAR, int32_t NPAR, bool& OK);

}  // namespace ortolan
