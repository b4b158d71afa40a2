#pragma once

#include <cstdint>

namespace ortolan {

// The probability that a chi-square variable with NDF degrees of freedom
// exceeds X: 1 - CDTR(X, NDF). A statistic of zero or below (a perfect fit,
// or a rounding residue such as -3.8E-6) with NDF >= 1 gives 1.0: CDTR
// refuses such arguments with P = -1.0E25, and 1 - P would swamp every
// criterion that uses the probability. 32-bit reals.
float chiSquareTail(float X, int32_t NDF);

}  // namespace ortolan
