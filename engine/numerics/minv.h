#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/numerics/matrix20.h"

namespace ortolan {

// What MINV met on the way: the rows k (2..N, in increasing order) at which
// the pivot s of the bordering step was small against the diagonal element,
// |s / A(k, k)| < MINV_PIVOT_THRESHOLD, or that ratio was not a number.
//
// For each k in rows, in order, the caller writes on the result stream (ISCR)
// an empty record followed by the record
//   " Problems inverting the covariance matrix.  It may be singular. The problem was encountered at row"
// with k appended in an I4 field. MINV itself writes nothing.
struct MinvReport {
    std::vector<int32_t> rows;
    bool finite = true;  // every element of the inverse is finite
};

constexpr double MINV_PIVOT_THRESHOLD = 1.0e-5;

// MINV: inverse of the leading N x N block of a symmetric matrix, in place,
// by bordering: with B the inverse of the leading (k-1) x (k-1) block and a
// the new column above the diagonal, v = -B a, s = A(k,k) + v'a, and the
// inverse of the k x k block is [B + v v'/s, v/s; v'/s, 1/s] (the bordering
// method; V. N. Faddeeva, Computational Methods of Linear Algebra, 1959).
// Only the diagonal and the part above it are read; the whole block is
// written, and symmetric: elements (i,j) and (j,i) are formed by the same
// operations and hold the same value. There is no pivoting: a near-zero pivot is reported in `report`
// and the computation goes on (a zero pivot yields infinite or not-a-number
// entries). The first pivot, A(1,1), is inverted without a test.
//
// A is stored by columns with leading dimension 20 (see matrix20.h);
// 0 <= N <= 20, otherwise std::invalid_argument. K is not used (callers pass
// 2 or their own K). `report` is cleared and then describes this call.
// Precision: 64-bit reals throughout.
void MINV(std::span<double, MATRIX20_SIZE> A, int32_t N, int32_t K, MinvReport& report);

// MINV of a matrix whose leading block of order L (0 <= L <= N) is known to
// be diagonal: every A(i,j) with i, j <= L and i != j is a zero. The result
// is MINV's, bit for bit; the known zeros are not looked for again. When the
// block's diagonal elements are finite and not zero, its elements off the
// diagonal are not read at all (they need not be stored).
void invertWithDiagonalLead(std::span<double, MATRIX20_SIZE> A, int32_t N, int32_t L, MinvReport& report);

}  // namespace ortolan
