#pragma once

#include <cstdint>

namespace ortolan {

// CDTR: chi-square distribution function, P = Pr(chi2(NDF) <= X).
//
// Method: for X <= 100 and NDF <= 60, P is the regularized lower incomplete
// gamma function P(a, x) with a = NDF/2, x = X/2, summed by its power series
// x^a e^-x / G(a+1) * (1 + x/(a+1) + x^2/((a+1)(a+2)) + ...) (Abramowitz and
// Stegun 6.5.29), at most 100 terms, stopping at a term of 1.0E-6 or less;
// G(a+1) is an exact factorial for even NDF and sqrt(pi) times a product of
// halves for odd NDF. Elsewhere Fisher's approximation: sqrt(2 chi2) is
// nearly normal with mean sqrt(2 NDF - 1) and unit variance (Abramowitz and
// Stegun, section 26.4),
// evaluated with NDTR.
//
// Precision: the series in 64-bit arithmetic, relative error of order 1E-6
// from the stopping rule; the result is stored as a 32-bit real.
//
// Errors: NDF < 1 or X <= 0 sets IER = -1 and P = -1.0E25; a P outside [0, 1]
// sets IER = +1 and P = 1.0E25. IER is written only on error, so callers set
// it to 0 first.
void CDTR(float X, int32_t NDF, float& P, int32_t& IER);

}  // namespace ortolan
