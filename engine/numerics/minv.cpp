#include "engine/numerics/minv.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "engine/numerics/lanes.h"

namespace ortolan {

namespace {

using lanes::Pair;

double* column(double* a, int32_t j0) { return a + static_cast<std::ptrdiff_t>(j0) * MATRIX20_LD; }

// y(0..m) += x(0..m) * a, element by element.
void addMultiple(double* y, const double* x, double a, int32_t m) {
    const Pair av = lanes::splat(a);
    int32_t i = 0;
    for (; i + lanes::WIDTH <= m; i += lanes::WIDTH) lanes::store(y + i, lanes::load(y + i) + lanes::load(x + i) * av);
    for (; i < m; ++i) y[i] += x[i] * a;
}

// The bordering update of the inverted block B (m x m): B(i,j) += v(i) v(j) s,
// formed as (v(i) v(j)) s. Returns whether every updated element is finite.
bool updateBlock(double* A, const double* v, double s, int32_t m) {
    const Pair sv = lanes::splat(s);
    Pair guard = lanes::splat(0.0);  // x - x is 0 for a finite x, else not a number
    double tail = 0.0;
    for (int32_t j = 0; j < m; ++j) {
        double* b = column(A, j);
        const Pair vj = lanes::splat(v[j]);
        int32_t i = 0;
        for (; i + lanes::WIDTH <= m; i += lanes::WIDTH) {
            const Pair x = lanes::load(b + i) + lanes::load(v + i) * vj * sv;
            lanes::store(b + i, x);
            guard += x - x;
        }
        for (; i < m; ++i) {
            b[i] += v[i] * v[j] * s;
            tail += b[i] - b[i];
        }
    }
    return guard[0] == 0.0 && guard[1] == 0.0 && tail == 0.0;
}

// Whether x(0..m) are all finite.
bool allFinite(const double* x, int32_t m) {
    bool finite = true;
    for (int32_t i = 0; i < m; ++i) finite &= std::isfinite(x[i]);
    return finite;
}

// Row and column b of the block, above and left of the diagonal, set to e.
void fillBorder(double* a, int32_t b, double e) {
    lanes::fill(column(a, b), b, e);
    for (int32_t i = 0; i < b; ++i) column(a, i)[b] = e;
}

}  // namespace

// The arithmetic is that of the plain loops, element for element: v(i) is
// the sum over j = 1..k-1 in that order, begun at +0, s the sum from A(k,k)
// over j in that order, the update (v(i) v(j)) s, the border s v(i). The
// loops run over the rows, two at a time, instead of along each sum, and
// terms that provably change no bit are left out:
//  - a product x * 0 with x finite is a signed zero, and a sum begun at +0
//    never becomes -0, so while every element of the inverted block B is
//    finite, a zero element of the new column adds nothing to v;
//  - when the whole new column is zero, every v(i) is -0: s stays A(k,k)
//    (when that is not zero), every term of the update is the one value
//    z = (+0) s, and every element of the border the one value s (-0).
//    A z of -0 changes nothing; a z of +0 only turns the -0s of B into +0,
//    and after such a step B's -0s can only lie in its last row and column,
//    so only those need the addition. That border, one value throughout, is
//    written once its value is settled;
//  - after zero steps only, B is diagonal, so while the new column is finite
//    as well, of each sum for v(i) only the term j = i is not a signed zero.
void MINV(std::span<double, MATRIX20_SIZE> A, int32_t N, int32_t K, MinvReport& report) {
    static_cast<void>(K);
    invertWithDiagonalLead(A, N, 0, report);
}

void invertWithDiagonalLead(std::span<double, MATRIX20_SIZE> A, int32_t N, int32_t L, MinvReport& report) {
    if (N < 0 || N > MATRIX20_LD) {
        throw std::invalid_argument("MINV: the order N must lie in 0..20");
    }
    report.rows.clear();
    report.finite = true;
    if (N == 0) {
        return;
    }
    double* a = A.data();
    a[0] = 1.0 / a[0];
    bool finite = std::isfinite(a[0]);  // every element of B is finite
    // Every -0 of B lies in its last row or column; true of the 1 x 1 block.
    bool negativeZerosInLastBorder = true;
    // Every element of B off its diagonal is a zero (as after zero steps).
    bool diagonal = true;
    // The last border of B (0-based index, -1 for none), left of and above
    // the diagonal, still to be written: every element is borderValue.
    int32_t pendingBorder = -1;
    double borderValue = 0.0;
    const auto writePendingBorder = [&] {
        if (pendingBorder >= 0) fillBorder(a, pendingBorder, borderValue);
        pendingBorder = -1;
    };

    double v[MATRIX20_LD];
    for (int32_t k = 2; k <= N; ++k) {
        const int32_t m = k - 1;         // the order of B
        double* columnK = column(a, m);  // A(1..N, k)
        const double akk = columnK[m];
        const bool zeroColumn = finite && (k <= L || lanes::allZero(columnK, m));

        double s = akk;
        if (zeroColumn) {
            v[0] = -0.0;  // and so every v(i); the rest are filled in when needed
            if (s == 0.0) {
                for (int32_t j = 0; j < m; ++j) s += v[0] * columnK[j];
            }
        } else {
            writePendingBorder();
            if (diagonal && finite && allFinite(columnK, m)) {
                // Of the sum for v(i) only the term j = i is not a signed zero.
                for (int32_t i = 0; i < m; ++i) v[i] = -(0.0 + column(a, i)[i] * columnK[i]);
            } else {
                double sum[MATRIX20_LD];
                lanes::clear(sum, m);
                for (int32_t j = 0; j < m; ++j) {
                    const double aj = columnK[j];
                    if (aj == 0.0 && finite) continue;
                    addMultiple(sum, column(a, j), aj, m);
                }
                for (int32_t i = 0; i < m; ++i) v[i] = -sum[i];
            }
            for (int32_t j = 0; j < m; ++j) s += v[j] * columnK[j];
        }

        // Written as "not at least the threshold" so that a ratio that is not
        // a number (a zero or NaN diagonal with a zero pivot) is reported too.
        if (!(std::fabs(s / akk) >= MINV_PIVOT_THRESHOLD)) {
            report.rows.push_back(k);
        }
        s = 1.0 / s;
        columnK[m] = s;

        if (zeroColumn) {
            const double z = v[0] * v[0] * s;
            const bool plusZero = z == 0.0 && !std::signbit(z);
            if (z == 0.0 && std::signbit(z)) {
                writePendingBorder();
                negativeZerosInLastBorder = false;
            } else if (plusZero && negativeZerosInLastBorder) {
                column(a, m - 1)[m - 1] += z;
                if (pendingBorder == m - 1) {
                    borderValue += z;
                    writePendingBorder();
                } else {
                    for (int32_t i = 0; i < m - 1; ++i) {
                        column(a, m - 1)[i] += z;
                        column(a, i)[m - 1] += z;
                    }
                }
            } else {
                writePendingBorder();
                lanes::fill(v, m, -0.0);
                finite = updateBlock(a, v, s, m) && finite;
            }
            if (!(z == 0.0 && std::signbit(z))) negativeZerosInLastBorder = true;
            pendingBorder = m;
            borderValue = s * v[0];
            finite = finite && std::isfinite(s) && std::isfinite(borderValue);
        } else {
            finite = updateBlock(a, v, s, m);
            negativeZerosInLastBorder = false;
            diagonal = false;
            bool borderFinite = std::isfinite(s);
            for (int32_t i = 0; i < m; ++i) {
                const double e = s * v[i];
                columnK[i] = e;
                column(a, i)[m] = e;
                borderFinite &= std::isfinite(e);
            }
            finite = finite && borderFinite;
        }
    }
    writePendingBorder();
    report.finite = finite;
}

}  // namespace ortolan
