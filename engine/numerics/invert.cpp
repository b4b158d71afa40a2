#include "engine/numerics/invert.h"

#include <cmath>
#include <stdexcept>

#include "engine/numerics/minv.h"

namespace ortolan {

namespace {

// P = A C over the whole leading N x N block: A C is not symmetric when C is
// not the exact inverse, and the correction below needs all of it.
void full_product(const Matrix20& A, const Matrix20& C, int32_t N, Matrix20& P) {
    for (int32_t j = 1; j <= N; ++j) {
        for (int32_t i = 1; i <= N; ++i) {
            double sum = 0.0;
            for (int32_t k = 1; k <= N; ++k) {
                sum += A(i, k) * C(k, j);
            }
            P(i, j) = sum;
        }
    }
}

// R = C (2I - P) = 2C - C A C, the lower triangle formed and mirrored: C A C
// is symmetric, so nothing is lost by mirroring.
void refine(const Matrix20& C, const Matrix20& P, int32_t N, Matrix20& R) {
    for (int32_t i = 1; i <= N; ++i) {
        for (int32_t j = 1; j <= i; ++j) {
            double sum = 0.0;
            for (int32_t k = 1; k <= N; ++k) {
                sum += C(i, k) * P(k, j);
            }
            const double r = 2.0 * C(i, j) - sum;
            R(i, j) = r;
            R(j, i) = r;
        }
    }
}

}  // namespace

void INVERT(std::span<double, MATRIX20_SIZE> A, int32_t N, int32_t K, float& ACC,
            InvertReport& report) {
    if (N < 0 || N > MATRIX20_LD) {
        throw std::invalid_argument("INVERT: the order N must lie in 0..20");
    }
    report = InvertReport{};

    ACC = -1.0f;
    for (int32_t i = 2; i <= N; ++i) {
        for (int32_t j = 1; j < i; ++j) {
            const double aij = A[idx20(i, j)];
            const double d = aij == 0.0 ? 1.0 : aij;
            if ((aij - A[idx20(j, i)]) / d > INVERT_SYMMETRY_TOLERANCE) {
                return;
            }
        }
    }

    ACC = 1.0f;
    Matrix20 a;  // the scaled matrix
    for (int32_t i = 1; i <= N; ++i) {
        const double aii = std::fabs(A[idx20(i, i)]);
        report.S[i - 1] = aii == 0.0 ? 1.0 : 1.0 / std::sqrt(aii);
    }
    for (int32_t j = 1; j <= N; ++j) {
        for (int32_t i = 1; i <= N; ++i) {
            a(i, j) = A[idx20(i, j)] * report.S[i - 1] * report.S[j - 1];
        }
    }

    Matrix20 c = a;
    MinvReport minv;
    MINV(c.a, N, K, minv);
    report.minv_rows = minv.rows;

    Matrix20 p;
    Matrix20 refined;
    for (int32_t pass = 1;; ++pass) {
        full_product(a, c, N, p);
        double err = 0.0;
        for (int32_t i = 1; i <= N; ++i) {
            for (int32_t j = 1; j <= i; ++j) {
                err += std::fabs(p(i, j) - (i == j ? 1.0 : 0.0));
            }
        }
        report.err = err;
        if (err < INVERT_ACCURACY_TOLERANCE) {
            break;
        }
        refine(c, p, N, refined);
        c = refined;
        report.refinements = pass;
        if (pass == INVERT_MAX_REFINEMENTS) {
            ACC = 0.0f;
            report.dumped = true;
            report.scaled = a;
            break;
        }
    }

    for (int32_t j = 1; j <= N; ++j) {
        for (int32_t i = 1; i <= N; ++i) {
            A[idx20(i, j)] = c(i, j) * report.S[i - 1] * report.S[j - 1];
        }
    }
}

}  // namespace ortolan
