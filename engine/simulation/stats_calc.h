#pragma once

#include <cstdint>

#include "engine/simulation/simulation_control.h"

namespace ortolan {

// STATS: adds X to tally K (1..16): SUMS(K) + X, SQRSUM(K) + X^2 (the
// square formed in 64 bits, the sum rounded to 32), COUNT(K) + 1.
void STATS(Tallies& tallies, float X, int32_t K);

// The two-sided 95 percent point of Student's t for a tally of `count`
// values (count - 1 degrees of freedom, three decimals), 1.960 from 31
// values on.
float studentT95(int32_t count);

// CALC: the mean, the sample standard deviation and a 95 percent confidence
// interval for the mean of tally K, with N its count. With N <= 1, or a sum
// that is not positive, MEAN is the sum and SD = LOW = UPP = 0. Otherwise
// MEAN = sum / N, SD = sqrt((SQRSUM - SUMS^2 / N) / (N - 1)) (0 when
// rounding of equal values leaves the numerator below 0; a value that is
// not a number flows through), and the bounds
// MEAN -+ t SD / sqrt(N) with t = studentT95(min(N, 31)). The quotients are
// formed in 64 bits, the results are 32-bit reals.
void CALC(const Tallies& tallies, float& MEAN, float& SD, float& LOW, float& UPP, int32_t& N, int32_t K);

}  // namespace ortolan
