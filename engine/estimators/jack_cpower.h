#pragma once

namespace ortolan {

// CPOWER: the power of the 5 percent chi-square test with one degree of
// freedom against the non-centrality LAMBDA,
//     1 - sum over j of e^(-LAMBDA/2) (LAMBDA/2)^j / j! P(chi2(1 + 2j) <= 3.8416),
// the non-central chi-square distribution written as a Poisson mixture of
// central ones (Johnson and Kotz 1970, ch. 28), summed until the Poisson
// weights reach 0.99999. The weights are 64-bit, POWER a 32-bit real.
//
// POWER is -1.0 for ALPHA outside [0, 1] or LAMBDA < 0, 1.0 for LAMBDA of 700
// or more, and -2.0 when the chi-square distribution function fails (or,
// which the Poisson weights make impossible below 700, the sum does not
// reach 0.99999 within CPOWER_MAX_TERMS terms).
inline constexpr int CPOWER_MAX_TERMS = 100000;

void CPOWER(float ALPHA, double LAMBDA, float& POWER);

}  // namespace ortolan
