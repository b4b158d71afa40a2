#pragma once

#include <cstdint>
#include <span>

namespace ortolan {

// OPTMZ2: given the factors of A = L D L' (L unit lower triangular, D
// diagonal), replaces them by the factors of A + SIGMA z z'.
//
// Method: the rank-one modification of Fletcher and Powell (R. Fletcher and
// M. J. D. Powell, On the modification of LDL' factorizations, Math. Comp. 28
// (1974) 1067-1087), one forward sweep over the rows with the scalar
// recurrence t(i) = t(i-1) + v(i)^2 / D(i), t(0) = 1/SIGMA, v = L^-1 z. For a
// negative modification the values t(i) are first computed backwards from
// t(N), which avoids the cancellation of the forward
// recurrence and lets the rank be controlled:
//  - IRANK <= 0 on entry: t(N) is set to 0, so the result is exactly
//    singular, and IRANK becomes -IRANK - 1 (OPTMIZ uses this for the
//    negative half of the BFGS update, which is singular in exact arithmetic);
//  - t(N) > 0 (the modified matrix would not be positive definite): t(N) is
//    replaced by TINY/SIGMA, and IRANK is lowered by one when TINY = 0;
//  - otherwise the plain forward recurrence is used when KNOWN <= 1, the
//    backward one when KNOWN > 1.
// A zero D(i) gains rank from a positive modification only when IRANK <= 0
// on entry (then IRANK becomes 1 - IRANK, and the sweep ends there).
//
// Arguments:
//  HF     the factors packed by rows of the lower triangle, N (N + 1) / 2
//         reals: row i holds L(i,1..i-1) then D(i), so D(i) is at 1-based
//         position i (i + 1) / 2. In and out.
//  N      order (N >= 0; N = 0 does nothing).
//  Z      the vector z (N reals); overwritten.
//  SIGMA  the multiplier; SIGMA = 0 (or not a number) leaves HF unchanged.
//  V      N reals of work space; when KNOWN != 0 it holds L^-1 z on entry.
//         Overwritten.
//  IRANK  number of positive entries of D, in and out (negative on entry
//         asks for the special rank handling above); non-negative on return.
//  KNOWN  see V and the rank decision above.
//  TINY   tolerance for the rank decision of a negative modification.
// Spans shorter than the sizes above, or N < 0, give std::invalid_argument.
// Precision: 64-bit reals throughout.
void OPTMZ2(std::span<double> HF, int32_t N, std::span<double> Z, double SIGMA, std::span<double> V, int32_t& IRANK,
            int32_t KNOWN, double TINY);

}  // namespace ortolan
