#pragma once

#include <cstring>

namespace ortolan::lanes {

// Two 64-bit reals handled at once (the GCC and Clang vector extensions,
// SSE2 on x86-64). Each operation works lane by lane with the rounding of the
// scalar operation, so a loop over independent elements gives the same bits
// two at a time as one at a time, and a sum carried along a lane keeps its
// order. Nothing here reorders or fuses operations (the build uses
// -ffp-contract=off).
using Pair = double __attribute__((vector_size(16)));
using Mask = long long __attribute__((vector_size(16)));  // lanes of a comparison: -1 true, 0 false
inline constexpr int WIDTH = 2;

inline Pair load(const double* p) {
    Pair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store(double* p, Pair v) { std::memcpy(p, &v, sizeof v); }

inline Pair splat(double x) { return Pair{x, x}; }

// Each lane rounded to a 32-bit real (to nearest) and widened again, as
// static_cast<float> and back does with one value.
using FloatPair = float __attribute__((vector_size(8)));
inline Pair roundToFloat(Pair x) { return __builtin_convertvector(__builtin_convertvector(x, FloatPair), Pair); }

// to[0..n) = from[0..n), for short runs such as a column of a matrix.
inline void copy(double* to, const double* from, int n) {
    int i = 0;
    for (; i + WIDTH <= n; i += WIDTH) store(to + i, load(from + i));
    for (; i < n; ++i) to[i] = from[i];
}

// to[0..n) = x.
inline void fill(double* to, int n, double x) {
    const Pair xv = splat(x);
    int i = 0;
    for (; i + WIDTH <= n; i += WIDTH) store(to + i, xv);
    for (; i < n; ++i) to[i] = x;
}

// to[0..n) = +0.
inline void clear(double* to, int n) { fill(to, n, 0.0); }

// Whether x[0..n) are all zero (of either sign).
inline bool allZero(const double* x, int n) {
    Mask nonzero = {0, 0};
    int i = 0;
    for (; i + WIDTH <= n; i += WIDTH) nonzero |= load(x + i) != splat(0.0);
    bool zero = (nonzero[0] | nonzero[1]) == 0;
    for (; i < n; ++i) zero &= x[i] == 0.0;
    return zero;
}

}  // namespace ortolan::lanes
