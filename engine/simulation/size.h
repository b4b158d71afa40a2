#pragma once

#include "engine/simulation/simulation_control.h"

namespace ortolan {

// SIZE: tallies the levels at which a test of probability P rejects: the
// first of 0.01, 0.05, 0.10 (32-bit) with P <= level and every larger level
// each gain 1 in CNT. A P above 0.10, or not a number, adds nothing.
void SIZE(float P, RejectionCounts& CNT);

}  // namespace ortolan
