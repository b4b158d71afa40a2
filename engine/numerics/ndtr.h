#pragma once

namespace ortolan {

// NDTR: standard normal distribution function, P = Pr(Z <= X).
//
// Method: the rational approximation of Hastings in Abramowitz and Stegun
// 26.2.17 (absolute error below 7.5E-8), with its coefficients rounded to
// seven digits; the lower tail is taken as 1 - P(|X|).
//
// Precision: 64-bit arithmetic on the widened 32-bit X; the result is stored
// as a 32-bit real. The approximation's error shows at X = 0, where P is
// 0.50000018 rather than 0.5.
void NDTR(float X, float& P);

}  // namespace ortolan
