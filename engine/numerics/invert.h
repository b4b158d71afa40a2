#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/numerics/matrix20.h"

namespace ortolan {

constexpr double INVERT_SYMMETRY_TOLERANCE = 1.0e-8;
constexpr double INVERT_ACCURACY_TOLERANCE = 1.0e-9;
constexpr int32_t INVERT_MAX_REFINEMENTS = 2;

// What INVERT met on the way; it writes nothing itself. The caller writes, on
// the result stream (ISCR), in this order:
//  1. for each k in minv_rows, in order: the near-singular pivot warning of
//     MINV (an empty record, then " Problems inverting the covariance matrix.
//     It may be singular. The problem was encountered at row" and k in I4;
//     see minv.h). INVERT calls MINV once, on the scaled matrix.
//  2. when dumped (that is, ACC = 0.0): the scaled matrix, row by row, each
//     row i = 1..N holding scaled(i, 1..N) on records of one blank and up to
//     8 numbers in G14.8 (Fortran format (1X, 8G14.8)), then S(1..N) in the
//     same layout.
// The scaled matrix of a dumped report, in the layout of matrix20.h, 1-based;
// every element is 0 until one is written. It takes its storage only then,
// so that a report, made for every inversion of a fit, costs nothing to set
// up.
class ScaledMatrix {
public:
    double operator()(int32_t i, int32_t j) const { return values_.empty() ? 0.0 : values_[idx20(i, j)]; }
    double& operator()(int32_t i, int32_t j) { return storage()[idx20(i, j)]; }
    std::span<double, MATRIX20_SIZE> storage() {
        if (values_.empty()) values_.assign(MATRIX20_SIZE, 0.0);
        return std::span<double, MATRIX20_SIZE>(values_.data(), MATRIX20_SIZE);
    }
    void clear() { values_.clear(); }

private:
    std::vector<double> values_;
};

struct InvertReport {
    std::vector<int32_t> minv_rows;
    bool dumped = false;
    ScaledMatrix scaled;                  // the matrix after scaling to unit diagonal
    std::array<double, MATRIX20_LD> S{};  // scale factors S(1..N) at S[0..N-1]
    int32_t refinements = 0;              // refinement passes made (0..2)
    // The last ERR measured, sum of |A C - I| over the lower triangle of the
    // scaled problem; when dumped, the one measured before the second refinement.
    double err = 0.0;
};

// INVERT: inverse of the leading N x N block of a symmetric matrix, in place,
// with a report of its accuracy.
//
// Method: the matrix is scaled to unit diagonal, A(i,j) S(i) S(j) with
// S(i) = 1/sqrt|A(i,i)|, and inverted by bordering (MINV). The error of the
// inverse C is measured as ERR, the sum over the lower triangle of
// |(A C - I)(i,j)|; while ERR >= INVERT_ACCURACY_TOLERANCE the inverse is
// refined, at most twice, by the Newton-Schulz step C <- C (2I - A C) =
// 2C - C A C (G. Schulz, Iterative Berechnung der reziproken Matrix, Z.
// angew. Math. Mech. 13 (1933) 57-59; H. Hotelling, Ann. Math. Statist. 14
// (1943) 1-34), formed for the lower triangle and mirrored, C A C being
// symmetric. The step is the first-order form of C (A C)^-1. Forming A C for
// its lower triangle only, mirroring it and inverting that with MINV is no
// refinement: A C is not symmetric unless C is exact, and the mirrored
// product multiplies the error by about the condition number (on the Pascal
// matrix of order 8 the relative error of the inverse grows from 2e-9 to
// 2e-3, where the step used here brings it to 2e-11).
// The accuracy is not measured again after the second refinement. For
// condition numbers beyond about 1e7 the residual of the refined inverse
// stays above the tolerance (the rounding left in a symmetric C is not of the
// kind A damps), so ACC = 0 is reported even when the refined inverse is
// accurate to many digits.
//
// ACC (out): 1.0 accurate; 0.0 two refinements were made without reaching
// the tolerance (A holds the twice-refined inverse, report.dumped is set);
// -1.0 A failed the symmetry test and is returned unchanged. The symmetry
// test is one-sided (signed): for i > j, with d = A(i,j)
// (1.0 when A(i,j) = 0), the matrix is rejected only when
// (A(i,j) - A(j,i)) / d > INVERT_SYMMETRY_TOLERANCE.
//
// A zero diagonal element gets the scale factor 1 rather than an infinite
// one, so that a matrix such as [1 1; 1 0] can still be inverted; a negative
// diagonal element is scaled by |A(i,i)|.
//
// A is stored by columns with leading dimension 20 (see matrix20.h);
// 0 <= N <= 20, otherwise std::invalid_argument. K is not used (callers pass
// 4 or 20); it is handed on to MINV. `report` is reset and then describes
// this call. Precision: 64-bit reals throughout.
void INVERT(std::span<double, MATRIX20_SIZE> A, int32_t N, int32_t K, float& ACC, InvertReport& report);

}  // namespace ortolan
