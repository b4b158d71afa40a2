#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/fortran_array.h"
#include "engine/data/stats.h"

namespace ortolan {

// Orders of the generalized jackknife that are computed and combined.
inline constexpr int32_t JACK_ORDERS = 5;
// t = 31 stands for "a great many trapping occasions" and selects the
// limiting coefficients.
inline constexpr int32_t JACK_MANY_OCCASIONS = 31;

// a(k, i): the coefficient of f(i) in the jackknife estimate of order k,
// N(k) = sum over i of a(k, i) f(i); k varies fastest.
using JackCoefficients = Array2<float, JACK_ORDERS, MAX_FREQUENCIES>;
// One value per order k = 1..5.
using JackOrderValues = Array1<float, JACK_ORDERS>;

// The number of occasions the jackknife works with: t of the statistics
// record, read within the room the record has for frequencies (0..31).
inline int32_t jackOccasions(const Stats& stats) { return std::clamp(stats.ITT, 0, MAX_FREQUENCIES); }

// COEFF: the coefficients a(k, i) of the generalized jackknife estimates of
// orders 1 to 5 from the capture frequencies, for t occasions.
// Coefficients of orders above t are all 1; for t = 31
// the limits as t grows without bound are used. 32-bit reals.
void COEFF(int32_t t, JackCoefficients& a);

}  // namespace ortolan
