#include "engine/numerics/invert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/numerics/matrix20.h"

namespace ortolan {
namespace {

Matrix20 from_rows(int32_t n, const std::vector<double>& rows) {
    Matrix20 m;
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            m(i, j) = rows[static_cast<std::size_t>((i - 1) * n + (j - 1))];
        }
    }
    return m;
}

TEST(INVERT, OneByOneIsTheReciprocal) {
    for (const double a : {4.0, 3.0, -2.0, 1.0e-30, 7.5e20}) {
        SCOPED_TRACE(a);
        Matrix20 m;
        m(1, 1) = a;
        float acc = -5.0f;
        InvertReport report;
        INVERT(m.a, 1, 20, acc, report);
        EXPECT_EQ(acc, 1.0f);
        EXPECT_NEAR(m(1, 1) * a, 1.0, 4e-16);
        EXPECT_TRUE(report.minv_rows.empty());
        EXPECT_FALSE(report.dumped);
    }
}

// Known inverses: the 4 x 4 Hilbert matrix (integer inverse, the classical
// closed form), an indefinite matrix with a negative diagonal, and a matrix
// with a zero diagonal element (inverses by the adjugate).
TEST(INVERT, MatchesKnownInverses) {
    struct Case {
        const char* name;
        int32_t n;
        std::vector<double> a;
        std::vector<double> inverse;
        double tolerance;  // relative to the largest element of the inverse
    };
    const std::vector<Case> cases = {
        {"Hilbert 4",
         4,
         {1, 1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 5, 1.0 / 3, 1.0 / 4, 1.0 / 5, 1.0 / 6, 1.0 / 4,
          1.0 / 5, 1.0 / 6, 1.0 / 7},
         {16, -120, 240, -140, -120, 1200, -2700, 1680, 240, -2700, 6480, -4200, -140, 1680, -4200, 2800},
         // The entries 1/3, 1/5, ... are rounded, so the exact inverse of the
         // stored matrix differs from the integer one by about
         // cond * eps * 6480 = 1.5e4 * 1.1e-16 * 6480, near 1e-8.
         1e-11},
        // det = 12 - 4 = 8; inverse (1/8) [-3 -2; -2 -4].
        {"negative diagonal", 2, {-4, 2, 2, -3}, {-3.0 / 8, -2.0 / 8, -2.0 / 8, -4.0 / 8}, 1e-15},
        // det = -1; inverse [0 1; 1 -1]. A zero diagonal gets scale 1.
        {"zero diagonal", 2, {1, 1, 1, 0}, {0, 1, 1, -1}, 1e-15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix20 m = from_rows(c.n, c.a);
        float acc = -5.0f;
        InvertReport report;
        INVERT(m.a, c.n, 4, acc, report);
        EXPECT_EQ(acc, 1.0f);
        EXPECT_TRUE(report.minv_rows.empty());
        double largest = 0.0;
        for (const double v : c.inverse) {
            largest = std::max(largest, std::fabs(v));
        }
        for (int32_t i = 1; i <= c.n; ++i) {
            for (int32_t j = 1; j <= c.n; ++j) {
                EXPECT_NEAR(m(i, j), c.inverse[static_cast<std::size_t>((i - 1) * c.n + (j - 1))],
                            c.tolerance * largest)
                    << "element (" << i << "," << j << ")";
            }
        }
    }
}

// The test is signed: a matrix is rejected only when (A(i,j) - A(j,i)) / d
// exceeds 1e-8 for i > j, with d = A(i,j), or 1 when A(i,j) = 0.
TEST(INVERT, SymmetryTestIsSigned) {
    struct Case {
        double a21;
        double a12;
        bool rejected;
    };
    const std::vector<Case> cases = {
        {1.0, 0.5, true},            // (1 - 0.5) / 1 = 0.5
        {0.5, 1.0, false},           // (0.5 - 1) / 0.5 = -1
        {-1.0, -0.5, true},          // (-1 + 0.5) / -1 = 0.5
        {-0.5, -1.0, false},         // (-0.5 + 1) / -0.5 = -1
        {0.0, -1.0, true},           // (0 + 1) / 1 = 1
        {0.0, 1.0, false},           // (0 - 1) / 1 = -1
        {1.0, 1.0 - 0.5e-8, false},  // relative difference 0.5e-8 within tolerance
        {1.0, 1.0 - 2e-8, true},     // 2e-8 beyond it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "A(2,1) = " << c.a21 << ", A(1,2) = " << c.a12);
        Matrix20 m;
        m(1, 1) = 2.0;
        m(2, 2) = 3.0;
        m(2, 1) = c.a21;
        m(1, 2) = c.a12;
        const Matrix20 before = m;
        float acc = 5.0f;
        InvertReport report;
        INVERT(m.a, 2, 4, acc, report);
        if (c.rejected) {
            EXPECT_EQ(acc, -1.0f);
            EXPECT_EQ(m.a, before.a);
        } else {
            EXPECT_NE(acc, -1.0f);
            EXPECT_NE(m(1, 1), before(1, 1));  // the inversion went ahead
        }
    }
}

// Random symmetric positive-definite matrices of every order, some with
// diagonals spread over six decades. The returned inverse X is checked through
// the product A X with the original matrix, formed here. ACC = 1 promises
// that the diagonally scaled product, E A X E^-1 with E = diag(A)^-1/2, is
// within 1e-9 of I summed over the lower triangle; the upper triangle, which
// INVERT does not measure, is checked element by element to the same bound.
TEST(INVERT, RandomPositiveDefiniteMatricesAreInvertedToTheReportedAccuracy) {
    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (const bool spread : {false, true}) {
        for (int32_t n = 1; n <= 20; ++n) {
            SCOPED_TRACE(testing::Message() << "n = " << n << (spread ? ", spread diagonal" : ""));
            // A = E (M M'/n + I) E, E diagonal.
            double mm[20][20];
            double e[20];
            for (int32_t i = 0; i < n; ++i) {
                e[i] = spread ? std::pow(10.0, 3.0 * u(rng)) : 1.0;
                for (int32_t j = 0; j < n; ++j) {
                    mm[i][j] = u(rng);
                }
            }
            Matrix20 a;
            a.a.fill(-9.0);  // outside the block: must stay as it is
            for (int32_t i = 1; i <= n; ++i) {
                for (int32_t j = 1; j <= n; ++j) {
                    double s = 0.0;
                    for (int32_t k = 0; k < n; ++k) {
                        s += mm[i - 1][k] * mm[j - 1][k];
                    }
                    a(i, j) = e[i - 1] * (s / n + (i == j ? 1.0 : 0.0)) * e[j - 1];
                }
            }
            Matrix20 x = a;
            float acc = -5.0f;
            InvertReport report;
            INVERT(x.a, n, 20, acc, report);
            ASSERT_EQ(acc, 1.0f);
            EXPECT_TRUE(report.minv_rows.empty());
            double lower = 0.0;
            for (int32_t i = 1; i <= n; ++i) {
                for (int32_t j = 1; j <= n; ++j) {
                    double p = 0.0;
                    for (int32_t k = 1; k <= n; ++k) {
                        p += a(i, k) * x(k, j);
                    }
                    const double scaled = std::fabs(p - (i == j ? 1.0 : 0.0)) * std::sqrt(a(j, j) / a(i, i));
                    if (j <= i) {
                        lower += scaled;
                    } else {
                        EXPECT_LT(scaled, 1e-9) << "element (" << i << "," << j << ")";
                    }
                }
            }
            EXPECT_LT(lower, 1e-9);
            for (int32_t j = 1; j <= 20; ++j) {
                for (int32_t i = 1; i <= 20; ++i) {
                    if (i > n || j > n) {
                        ASSERT_EQ(x(i, j), -9.0) << "(" << i << "," << j << ")";
                    }
                }
            }
        }
    }
}

// Pascal matrices P(i,j) = C(i+j-2, j-1): integer, symmetric positive
// definite, determinant 1, with the integer inverse L^-T L^-1 where
// L^-1(i,j) = (-1)^(i-j) C(i-1, j-1) (P = L L' with L the lower Pascal
// triangle), formed here in exact integer arithmetic. Both are exact in
// doubles, so every difference is the routine's own error. Their condition
// numbers grow quickly (about 1e9 at order 8), which makes them a test of the
// refinement: the unrefined inverse of the scaled matrix is off by 2e-7
// (order 9) to 7e-6 (order 10) relative to the largest entry, and a
// refinement that inverts the mirrored product A C by far more; 1e-8 asks
// that the refinement improve on the first inverse. From order 7 on, the
// residual stays above 1e-9 however good the inverse (ACC = 0, dumped).
TEST(INVERT, RefinementImprovesTheInverseOfPascalMatrices) {
    auto binom = [](int64_t n, int64_t k) {
        int64_t r = 1;
        for (int64_t i = 1; i <= k; ++i) {
            r = r * (n - k + i) / i;
        }
        return r;
    };
    for (int32_t n = 2; n <= 10; ++n) {
        SCOPED_TRACE(testing::Message() << "order " << n);
        Matrix20 m;
        for (int32_t i = 1; i <= n; ++i) {
            for (int32_t j = 1; j <= n; ++j) {
                m(i, j) = static_cast<double>(binom(i + j - 2, j - 1));
            }
        }
        std::vector<int64_t> exact(static_cast<std::size_t>(n * n));
        int64_t largest = 0;
        for (int32_t i = 1; i <= n; ++i) {
            for (int32_t j = 1; j <= n; ++j) {
                int64_t s = 0;
                for (int32_t k = std::max(i, j); k <= n; ++k) {
                    const int64_t li = ((k - i) % 2 != 0 ? -1 : 1) * binom(k - 1, i - 1);
                    const int64_t lj = ((k - j) % 2 != 0 ? -1 : 1) * binom(k - 1, j - 1);
                    s += li * lj;
                }
                exact[static_cast<std::size_t>((i - 1) * n + (j - 1))] = s;
                largest = std::max(largest, s < 0 ? -s : s);
            }
        }
        float acc = 5.0f;
        InvertReport report;
        INVERT(m.a, n, 20, acc, report);
        EXPECT_EQ(acc, n <= 6 ? 1.0f : 0.0f);
        EXPECT_EQ(report.dumped, n > 6);
        for (int32_t i = 1; i <= n; ++i) {
            for (int32_t j = 1; j <= n; ++j) {
                EXPECT_NEAR(m(i, j), static_cast<double>(exact[static_cast<std::size_t>((i - 1) * n + (j - 1))]),
                            1e-8 * static_cast<double>(largest))
                    << "element (" << i << "," << j << ")";
            }
        }
    }
}

// Singular and hopelessly ill-conditioned matrices: ACC = 0 after two
// refinements, with the scaled matrix and the scale factors in the report for
// the caller's dump, and the near-singular pivots of every MINV call.
TEST(INVERT, FailedRefinementReportsScaledMatrixAndScaleFactors) {
    {
        SCOPED_TRACE("proportional rows [1 2; 2 4]");
        Matrix20 m = from_rows(2, {1, 2, 2, 4});
        float acc = 5.0f;
        InvertReport report;
        INVERT(m.a, 2, 4, acc, report);
        EXPECT_EQ(acc, 0.0f);
        ASSERT_FALSE(report.minv_rows.empty());
        EXPECT_EQ(report.minv_rows.front(), 2);  // the first MINV, at row 2
        EXPECT_TRUE(report.dumped);
        EXPECT_EQ(report.refinements, 2);
        // S = (1/sqrt 1, 1/sqrt 4); scaled matrix [1 1; 1 1].
        EXPECT_EQ(report.S[0], 1.0);
        EXPECT_EQ(report.S[1], 0.5);
        EXPECT_EQ(report.scaled(1, 1), 1.0);
        EXPECT_EQ(report.scaled(2, 1), 1.0);
        EXPECT_EQ(report.scaled(1, 2), 1.0);
        EXPECT_EQ(report.scaled(2, 2), 1.0);
    }
    {
        // The Hilbert matrix of order 12 has a condition number near 1.7e16:
        // no refinement in 64 bits can bring A X within 1e-9 of I.
        SCOPED_TRACE("Hilbert 12");
        const int32_t n = 12;
        Matrix20 m;
        for (int32_t i = 1; i <= n; ++i) {
            for (int32_t j = 1; j <= n; ++j) {
                m(i, j) = 1.0 / (i + j - 1);
            }
        }
        const Matrix20 h = m;
        float acc = 5.0f;
        InvertReport report;
        INVERT(m.a, n, 20, acc, report);
        EXPECT_EQ(acc, 0.0f);
        EXPECT_TRUE(report.dumped);
        for (int32_t i = 1; i <= n; ++i) {
            // H(i,i) = 1/(2i - 1), so S(i) = sqrt(2i - 1) and the scaled
            // diagonal is 1.
            EXPECT_NEAR(report.S[i - 1], std::sqrt(2.0 * i - 1.0), 1e-14 * i);
            EXPECT_NEAR(report.scaled(i, i), 1.0, 1e-15);
            for (int32_t j = 1; j <= n; ++j) {
                EXPECT_NEAR(report.scaled(i, j), h(i, j) * report.S[i - 1] * report.S[j - 1], 1e-15);
            }
        }
    }
}

TEST(INVERT, RejectsAnOrderOutsideTheStorage) {
    Matrix20 m;
    float acc = 0.0f;
    InvertReport report;
    EXPECT_THROW(INVERT(m.a, 21, 20, acc, report), std::invalid_argument);
    EXPECT_THROW(INVERT(m.a, -3, 20, acc, report), std::invalid_argument);
}

}  // namespace
}  // namespace ortolan
