#include "engine/numerics/invert.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "engine/numerics/lanes.h"
#include "engine/numerics/minv.h"

namespace ortolan {

namespace {

using lanes::Pair;

// Column j (1-based) of a matrix in the 20 x 20 layout; element i at [i - 1].
double* column(double* m, int32_t j) { return m + static_cast<std::ptrdiff_t>(j - 1) * MATRIX20_LD; }
const double* column(const double* m, int32_t j) { return m + static_cast<std::ptrdiff_t>(j - 1) * MATRIX20_LD; }

bool notFinite(double x) { return !std::isfinite(x); }

// The order L of a leading block of A that is diagonal: every A(i,j) with
// i, j <= L and i != j is a zero. The information matrices of the likelihood
// fits are of this kind, diagonal but for their last rows and columns. L is
// the largest order whose block is zero above the diagonal, when it is zero
// below the diagonal as well; otherwise 0, which is always true.
int32_t leadingDiagonalOrder(const double* A, int32_t N) {
    int32_t L = 1;
    while (L < N && lanes::allZero(column(A, L + 1), L)) ++L;
    for (int32_t j = 1; j < L; ++j) {
        if (!lanes::allZero(column(A, j) + j, L - j)) return 0;
    }
    return N == 0 ? 0 : L;
}

// The symmetry test: for i > j, with d = A(i,j) (1 when A(i,j) is 0), A is
// rejected when (A(i,j) - A(j,i)) / d > INVERT_SYMMETRY_TOLERANCE. Equal
// elements pass it (their difference is a zero, or not a number for two
// infinities), so the quotients are formed only when some pair differs. The
// pairs inside the diagonal leading block of order L are zeros, and equal.
bool passesSymmetryTest(const double* A, int32_t N, int32_t L) {
    bool equal = true;
    for (int32_t i = L + 1; i <= N; ++i) {
        const double* columnI = column(A, i);
        for (int32_t j = 1; j < i; ++j) equal &= column(A, j)[i - 1] == columnI[j - 1];
    }
    if (equal) return true;
    for (int32_t i = 2; i <= N; ++i) {
        for (int32_t j = 1; j < i; ++j) {
            const double aij = column(A, j)[i - 1];
            const double aji = column(A, i)[j - 1];
            const double d = aij == 0.0 ? 1.0 : aij;
            if ((aij - aji) / d > INVERT_SYMMETRY_TOLERANCE) return false;
        }
    }
    return true;
}

// to(i, j) = (from(i, j) S(i)) S(j) over columns first..N of the leading
// N x N block.
void scaleColumns(const double* from, const double* S, int32_t N, int32_t first, double* to) {
    for (int32_t j = first; j <= N; ++j) {
        const double* f = column(from, j);
        double* t = column(to, j);
        const Pair sj = lanes::splat(S[j - 1]);
        int32_t i = 0;
        for (; i + lanes::WIDTH <= N; i += lanes::WIDTH)
            lanes::store(t + i, lanes::load(f + i) * lanes::load(S + i) * sj);
        for (; i < N; ++i) t[i] = f[i] * S[i] * S[j - 1];
    }
}

void copyBlock(const double* from, int32_t N, double* to) {
    for (int32_t j = 1; j <= N; ++j) lanes::copy(column(to, j), column(from, j), N);
}

// CT = C transposed over the leading N x N block; returns whether every
// element is finite.
bool transpose(const double* C, int32_t N, double* CT) {
    bool anyNotFinite = false;
    for (int32_t k = 1; k <= N; ++k) {
        double* t = column(CT, k);
        for (int32_t j = 1; j <= N; ++j) {
            t[j - 1] = column(C, j)[k - 1];
            anyNotFinite |= notFinite(t[j - 1]);
        }
    }
    return !anyNotFinite;
}

// sum(0..N) += a * row(0..N).
void addMultiple(double* sum, double a, const double* row, int32_t N) {
    const Pair av = lanes::splat(a);
    int32_t j = 0;
    for (; j + lanes::WIDTH <= N; j += lanes::WIDTH)
        lanes::store(sum + j, lanes::load(sum + j) + av * lanes::load(row + j));
    for (; j < N; ++j) sum[j] += a * row[j];
}

// PT = (a C) transposed over the whole leading N x N block, a the scaled
// matrix, a(i,k) = (A(i,k) S(i)) S(k), formed where it is needed: a C is not
// symmetric when C is not the exact inverse, and the correction below needs
// all of it. Element (i, j) of A C is the sum over k = 1..N in that order,
// begun at +0; row i is formed at once, PT(:, i) = sum over k of
// a(i, k) C(k, :), with row k of C taken from CT, its transpose. A term
// a(i,k) C(k,j) with a(i,k) zero and C(k,j) finite is a signed zero, which
// changes no partial sum (a sum begun at +0 never becomes -0); so while every
// element of C is finite, a row i within the diagonal leading block of a, of
// order L, takes only k = i and k = L+1..N.
void productTransposed(const double* A, const double* S, int32_t L, const double* CT, bool finite, int32_t N,
                       double* PT) {
    for (int32_t i = 1; i <= N; ++i) {
        double* sum = column(PT, i);
        lanes::clear(sum, N);
        const bool sparse = finite && i <= L;
        for (int32_t k = sparse ? i : 1; k <= N; k = sparse && k == i ? L + 1 : k + 1) {
            addMultiple(sum, column(A, k)[i - 1] * S[i - 1] * S[k - 1], column(CT, k), N);
        }
    }
}

// ERR, the sum of |(a C - I)(i,j)| over the lower triangle, row by row, with
// the elements (i, j <= i) of a C formed as in productTransposed, each sum
// in a register; a row's terms are added to ERR as soon as the row is
// formed, so that that long chain of additions overlaps the forming of the
// next row.
double lowerError(const double* A, const double* S, int32_t L, const double* CT, bool finite, int32_t N) {
    double err = 0.0;
    double sum[MATRIX20_LD];
    int32_t terms[MATRIX20_LD];   // the k taken for the row, in increasing order
    double factors[MATRIX20_LD];  // a(i, k) for those k
    for (int32_t i = 1; i <= N; ++i) {
        int32_t count = 0;
        const bool sparse = finite && i <= L;
        for (int32_t k = sparse ? i : 1; k <= N; k = sparse && k == i ? L + 1 : k + 1) {
            terms[count] = k;
            factors[count] = column(A, k)[i - 1] * S[i - 1] * S[k - 1];
            ++count;
        }
        int32_t j = 0;
        for (; j + lanes::WIDTH <= i; j += lanes::WIDTH) {
            Pair acc = lanes::splat(0.0);
            for (int32_t q = 0; q < count; ++q) acc += lanes::splat(factors[q]) * lanes::load(column(CT, terms[q]) + j);
            lanes::store(sum + j, acc);
        }
        for (; j < i; ++j) {
            double acc = 0.0;
            for (int32_t q = 0; q < count; ++q) acc += factors[q] * column(CT, terms[q])[j];
            sum[j] = acc;
        }
        for (int32_t jj = 1; jj <= i; ++jj) err += std::fabs(sum[jj - 1] - (i == jj ? 1.0 : 0.0));
    }
    return err;
}

// R = C (2I - P) = 2C - C A C, the lower triangle formed and mirrored: C A C
// is symmetric, so nothing is lost by mirroring. Each sum runs over k = 1..N
// in that order. P is given transposed (PT).
void refine(const double* C, const double* PT, int32_t N, double* R) {
    double sum[MATRIX20_LD];
    for (int32_t j = 1; j <= N; ++j) {
        lanes::clear(sum, N);
        for (int32_t k = 1; k <= N; ++k) {
            const double* c = column(C, k);
            const double pkj = column(PT, k)[j - 1];
            const Pair pv = lanes::splat(pkj);
            int32_t i = j - 1;
            for (; i + lanes::WIDTH <= N; i += lanes::WIDTH) {
                lanes::store(sum + i, lanes::load(sum + i) + lanes::load(c + i) * pv);
            }
            for (; i < N; ++i) sum[i] += c[i] * pkj;
        }
        const double* cj = column(C, j);
        for (int32_t i = j; i <= N; ++i) {
            const double r = 2.0 * cj[i - 1] - sum[i - 1];
            column(R, j)[i - 1] = r;
            column(R, i)[j - 1] = r;
        }
    }
}

// Clears the report for a new call.
void resetReport(InvertReport& report) {
    report.minv_rows.clear();
    report.scaled.clear();
    report.dumped = false;
    report.S.fill(0.0);
    report.refinements = 0;
    report.err = 0.0;
}

// The inverse c of one pass as the product with it reads it: by rows (c
// itself while MINV's symmetric inverse is finite, else its transpose), and
// whether every element of c is finite.
struct InverseRows {
    const double* rows;
    bool finite;
};

// One inversion as a state and its steps, in the order of INVERT's method:
// the symmetry test, the scale factors and the scaled matrix, its inverse by
// bordering (MINV), then, pass by pass, the error measured and the inverse
// refined, the scaled matrix kept when two refinements did not reach the
// tolerance, and at the end the inverse scaled back into A. The arithmetic
// is that of the one routine the steps were taken from, in the same order.
struct Inversion {
    std::span<double, MATRIX20_SIZE> A;
    const int32_t N;
    float& ACC;
    InvertReport& report;
    double* const S;  // the scale factors, kept in the report

    // The order of the diagonal leading block of A, and of the scaled
    // matrix (0 when a scale factor is not finite).
    int32_t L = 0;
    int32_t diagonalOrder = 0;
    MinvReport minv;
    // Work matrices in the 20 x 20 layout; only their leading N x N blocks
    // are written and read.
    double c[MATRIX20_SIZE];   // the scaled matrix, then its inverse
    double pt[MATRIX20_SIZE];  // the product a c, transposed
    double ct[MATRIX20_SIZE];  // c transposed
    double refined[MATRIX20_SIZE];

    Inversion(std::span<double, MATRIX20_SIZE> A_, int32_t N_, float& acc, InvertReport& report_)
        : A(A_), N(N_), ACC(acc), report(report_), S(report_.S.data()) {}

    // The symmetry test, on A as given; ACC is -1 when it fails.
    bool symmetric() {
        ACC = -1.0f;
        L = leadingDiagonalOrder(A.data(), N);
        return passesSymmetryTest(A.data(), N, L);
    }

    // S(i) = 1/sqrt|A(i,i)|, 1 for a zero diagonal element. Returns whether
    // every factor is finite.
    bool scaleFactors() {
        bool scaleFinite = true;
        for (int32_t i = 1; i <= N; ++i) {
            const double aii = std::fabs(A[idx20(i, i)]);
            S[i - 1] = aii == 0.0 ? 1.0 : 1.0 / std::sqrt(aii);
            scaleFinite &= std::isfinite(S[i - 1]);
        }
        return scaleFinite;
    }

    // c = the scaled matrix, A(i,j) S(i) S(j).
    void scale() {
        ACC = 1.0f;
        // With finite scale factors the zeros of A are zeros of the scaled matrix.
        diagonalOrder = scaleFactors() ? L : 0;
        // MINV reads of the scaled matrix only its diagonal and the part above;
        // and when the diagonal leading block holds finite, non-zero pivots, not
        // even the zeros of that block: then only its diagonal and the columns
        // after it are formed.
        bool pivotsFinite = true;
        for (int32_t k = 1; k <= diagonalOrder; ++k) {
            pivotsFinite &= std::isfinite(A[idx20(k, k)]) && A[idx20(k, k)] != 0.0;
        }
        if (diagonalOrder >= 1 && pivotsFinite) {
            for (int32_t k = 1; k <= diagonalOrder; ++k) column(c, k)[k - 1] = A[idx20(k, k)] * S[k - 1] * S[k - 1];
            scaleColumns(A.data(), S, N, diagonalOrder + 1, c);
        } else {
            scaleColumns(A.data(), S, N, 1, c);
        }
    }

    // c = the inverse of the scaled matrix, by bordering; its near-singular
    // pivots go into the report.
    void invertScaled() {
        invertWithDiagonalLead(std::span<double, MATRIX20_SIZE>(c), N, diagonalOrder, minv);
        report.minv_rows = minv.rows;
    }

    // c by rows for the products of this pass. MINV's inverse is symmetric,
    // element for element, so while it is finite it is its own transpose;
    // otherwise, and once refined, it is transposed (and checked) here.
    InverseRows inverseRows(int32_t pass) {
        if (pass > 1 || !minv.finite) {
            const bool finite = transpose(c, N, ct);
            return {ct, finite};
        }
        return {c, true};
    }

    // ERR of the inverse c, kept in the report. ERR needs only the lower
    // triangle of the product; the refinement needs all of it.
    double measure(const InverseRows& inverse) {
        const double err = lowerError(A.data(), S, diagonalOrder, inverse.rows, inverse.finite, N);
        report.err = err;
        return err;
    }

    // One Newton-Schulz step, c = 2c - c a c, counted in the report.
    void refineOnce(const InverseRows& inverse, int32_t pass) {
        productTransposed(A.data(), S, diagonalOrder, inverse.rows, inverse.finite, N, pt);
        refine(c, pt, N, refined);
        copyBlock(refined, N, c);
        report.refinements = pass;
    }

    // Two refinements did not reach the tolerance: ACC = 0, and the report
    // keeps the scaled matrix for the caller's dump.
    void keepScaledMatrix() {
        ACC = 0.0f;
        report.dumped = true;
        scaleColumns(A.data(), S, N, 1, report.scaled.storage().data());
    }

    // A = the inverse of A, c(i,j) S(i) S(j).
    void unscale() { scaleColumns(c, S, N, 1, A.data()); }

    void run() {
        if (!symmetric()) return;
        scale();
        invertScaled();
        for (int32_t pass = 1;; ++pass) {
            const InverseRows inverse = inverseRows(pass);
            if (measure(inverse) < INVERT_ACCURACY_TOLERANCE) {
                break;
            }
            refineOnce(inverse, pass);
            if (pass == INVERT_MAX_REFINEMENTS) {
                keepScaledMatrix();
                break;
            }
        }
        unscale();
    }
};

}  // namespace

// The arithmetic is that of the plain loops, element for element and every
// sum in its order; the loops run over independent elements two at a time,
// and terms that are provably signed zeros are left out (see
// productTransposed and MINV).
void INVERT(std::span<double, MATRIX20_SIZE> A, int32_t N, int32_t K, float& ACC, InvertReport& report) {
    if (N < 0 || N > MATRIX20_LD) {
        throw std::invalid_argument("INVERT: the order N must lie in 0..20");
    }
    resetReport(report);
    static_cast<void>(K);  // not used, as in MINV
    Inversion(A, N, ACC, report).run();
}

}  // namespace ortolan
