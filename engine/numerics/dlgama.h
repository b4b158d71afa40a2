#pragma once

namespace ortolan {

// DLGAMA: natural logarithm of the gamma function for X > 0.
//
// Method: the recurrence ln G(x) = ln G(x + k) - ln(x (x+1) ... (x+k-1))
// lifts X to at least 7, where Stirling's series with four terms,
// (x - 1/2) ln x - x + ln(2 pi)/2 + 1/(12x) - 1/(360x^3) + 1/(1260x^5)
// - 1/(1680x^7) (Abramowitz and Stegun 6.1.41), is summed. From 1.0E10 on only
// x (ln x - 1) is kept. Arguments at or below 0 are taken as 1.0E-35.
//
// Precision: 64-bit arithmetic, but the series coefficients, ln(2 pi)/2 and
// the thresholds are 32-bit constants, whose rounding the printed estimates
// carry; the 32-bit ln(2 pi)/2 leaves the result 1.52E-8 to 1.57E-8 below ln G(x)
// (DLGAMA(1) is -1.53E-8). Above 1.0E10 the dropped terms give a relative
// error below 1E-10.
double DLGAMA(double X);

}  // namespace ortolan
