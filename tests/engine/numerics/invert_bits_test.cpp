// INVERT and MINV leave out terms that are provably signed zeros and work on
// independent elements two at a time. Here they are checked, bit for bit,
// against the plain loops of the method (every sum formed in its order, no
// term left out), on matrices made to reach each shortcut: dense and
// "bordered diagonal" ones (diagonal but for their last rows and columns, as
// the likelihood fits' information matrices are), negative and zero
// pivots, signed zeros, infinities and not-a-numbers, near-singular and
// unsymmetric ones.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/numerics/invert.h"
#include "engine/numerics/matrix20.h"
#include "engine/numerics/minv.h"

namespace ortolan {
namespace {

// ---- The plain loops.

void plainMinv(Matrix20& A, int32_t N, std::vector<int32_t>& rows) {
    rows.clear();
    // An empty block must leave now, because the next line would change A(1,1), which lies outside
    // the block, and sameMatrix compares all 20 x 20 elements.
    if (N == 0) return;
    A(1, 1) = 1.0 / A(1, 1);
    double v[20] = {};
    // Bordering: before step k the leading k - 1 block holds its own inverse, and the step extends
    // it by row and column k. For [2 1; 1 2], A(1,1) = 0.5, v = -0.5 and s = 2 - 0.5 = 1.5, giving
    // 2/3 on the diagonal and -1/3 beside it. Only the diagonal and the upper triangle of the
    // input are read; elements below the diagonal are overwritten unread, which matters for
    // unsymmetric matrices.
    for (int32_t k = 2; k <= N; ++k) {
        for (int32_t i = 1; i < k; ++i) {
            double sum = 0.0;
            for (int32_t j = 1; j < k; ++j) sum += A(i, j) * A(j, k);
            v[i - 1] = -sum;
        }
        double s = A(k, k);
        for (int32_t j = 1; j < k; ++j) s += v[j - 1] * A(j, k);
        // This needs s before it is inverted and the old A(k,k). The negated comparison also lists
        // a ratio that is not a number, such as 0/0, while a nonzero s over a zero diagonal gives
        // infinity and is not listed.
        if (!(std::fabs(s / A(k, k)) >= MINV_PIVOT_THRESHOLD)) rows.push_back(k);
        s = 1.0 / s;
        A(k, k) = s;
        for (int32_t j = 1; j < k; ++j) {
            for (int32_t i = 1; i < k; ++i) A(i, j) += v[i - 1] * v[j - 1] * s;
        }
        for (int32_t i = 1; i < k; ++i) {
            A(i, k) = s * v[i - 1];
            A(k, i) = s * v[i - 1];
        }
    }
}

// What plainInvert yields, for comparison with INVERT's ACC and report. S counts from 0 while the
// matrices count from 1. After a rejection only acc has been set.
struct PlainInvert {
    float acc = 0.0f;
    std::vector<int32_t> rows;
    bool dumped = false;
    int32_t refinements = 0;
    double err = 0.0;
    Matrix20 scaled;
    double S[20] = {};
};

// Checks symmetry, scales, inverts with plainMinv, refines until accurate or out of passes, then
// undoes the scaling in A. A rejected matrix returns before anything is written to A.
PlainInvert plainInvert(Matrix20& A, int32_t N) {
    PlainInvert r;
    r.acc = -1.0f;
    for (int32_t i = 2; i <= N; ++i) {
        for (int32_t j = 1; j < i; ++j) {
            const double d = A(i, j) == 0.0 ? 1.0 : A(i, j);
            // A difference that is not a number compares false, so the mirrored infinities and
            // not-a-numbers of makeMatrix pass on to the inversion.
            if ((A(i, j) - A(j, i)) / d > INVERT_SYMMETRY_TOLERANCE) return r;
        }
    }
    r.acc = 1.0f;
    for (int32_t i = 1; i <= N; ++i) {
        const double aii = std::fabs(A(i, i));
        // Scaling brings nonzero diagonal elements to 1 or -1 up to rounding. With diagonal 4 and
        // 25, an element 5 between them becomes 5 * 0.5 * 0.2 = 0.5.
        r.S[i - 1] = aii == 0.0 ? 1.0 : 1.0 / std::sqrt(aii);
    }
    Matrix20 a;
    for (int32_t j = 1; j <= N; ++j) {
        for (int32_t i = 1; i <= N; ++i) a(i, j) = A(i, j) * r.S[i - 1] * r.S[j - 1];
    }
    Matrix20 c = a;
    plainMinv(c, N, r.rows);
    Matrix20 p, refined;
    for (int32_t pass = 1;; ++pass) {
        for (int32_t j = 1; j <= N; ++j) {
            for (int32_t i = 1; i <= N; ++i) {
                double sum = 0.0;
                for (int32_t k = 1; k <= N; ++k) sum += a(i, k) * c(k, j);
                p(i, j) = sum;
            }
        }
        double err = 0.0;
        for (int32_t i = 1; i <= N; ++i) {
            for (int32_t j = 1; j <= i; ++j) err += std::fabs(p(i, j) - (i == j ? 1.0 : 0.0));
        }
        r.err = err;
        // An err that is not a number never satisfies this, so such a matrix runs through all
        // refinements and ends with acc = 0.
        if (err < INVERT_ACCURACY_TOLERANCE) break;
        for (int32_t i = 1; i <= N; ++i) {
            for (int32_t j = 1; j <= i; ++j) {
                double sum = 0.0;
                for (int32_t k = 1; k <= N; ++k) sum += c(i, k) * p(k, j);
                // Only the lower triangle is computed and then mirrored, so a refined inverse is
                // exactly symmetric. The result goes to a separate matrix because later sums still
                // read c.
                refined(i, j) = refined(j, i) = 2.0 * c(i, j) - sum;
            }
        }
        c = refined;
        r.refinements = pass;
        // The last refinement is kept but not measured again: err describes the inverse before it,
        // and acc is 0 whatever it achieved.
        if (pass == INVERT_MAX_REFINEMENTS) {
            r.acc = 0.0f;
            r.dumped = true;
            r.scaled = a;
            break;
        }
    }
    // The inverse of S A S is S^-1 A^-1 S^-1, so multiplying by the same factors again, not
    // dividing, restores the scale. This also happens when acc is 0.
    for (int32_t j = 1; j <= N; ++j) {
        for (int32_t i = 1; i <= N; ++i) A(i, j) = c(i, j) * r.S[i - 1] * r.S[j - 1];
    }
    return r;
}

// ---- Matrices.

// Equal bits, or both not a number (whose payloads the arithmetic does not
// promise).
bool sameValue(double x, double y) {
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
    // Comparing bits tells -0.0 from 0.0, which == would take as equal.
    return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y);
}

template <class X, class Y>
::testing::AssertionResult sameMatrix(const X& x, const Y& y) {
    // The whole storage is compared, not just the block of order n, so a write outside the block
    // shows as a difference.
    for (int32_t j = 1; j <= 20; ++j) {
        for (int32_t i = 1; i <= 20; ++i) {
            if (!sameValue(x(i, j), y(i, j))) {
                return ::testing::AssertionFailure()
                       << "element (" << i << "," << j << "): " << x(i, j) << " against " << y(i, j);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

struct Shape {
    int32_t border;         // rows and columns at the end that are dense; the rest is diagonal
    bool negativeDiagonal;  // some negative pivots
    bool zeroDiagonal;      // a zero diagonal element
    bool negativeZeros;     // -0 among the zeros
    bool unsymmetric;       // off-diagonal pairs that differ a little, or a lot
    int32_t specials;       // infinities and not-a-numbers placed at random
};

Matrix20 makeMatrix(int32_t n, const Shape& shape, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Matrix20 m;
    for (auto& x : m.a) x = 1000.0 * u(rng);  // outside the block: must stay as it is
    for (int32_t j = 1; j <= n; ++j) {
        for (int32_t i = 1; i <= j; ++i) {
            double x = 0.0;
            if (i == j) {
                // The diagonal is at least n + 2 in size and off-diagonal elements are at most
                // about 1, so a matrix is well conditioned until a zero or a special value is put
                // in.
                x = n + 2.0 + 10.0 * std::fabs(u(rng));
                if (shape.negativeDiagonal && u(rng) < -0.3) x = -x;
            } else if (j > n - shape.border) {
                x = shape.negativeZeros && u(rng) < -0.6 ? -0.0 : u(rng);
            } else if (shape.negativeZeros && u(rng) < 0.0) {
                x = -0.0;
            }
            m(i, j) = x;
            m(j, i) = x;
            if (shape.unsymmetric && i != j && u(rng) > 0.6) {
                // This is the element below the diagonal. A relative change of 1e-12 passes the
                // symmetry test but leaves the triangles different; 1e-3 gives a positive ratio
                // for either sign of x and is rejected.
                m(j, i) = x * (1.0 + (u(rng) > 0.0 ? 1e-12 : 1e-3));
            }
        }
    }
    if (shape.zeroDiagonal && n >= 2) {
        const int32_t k = 1 + static_cast<int32_t>(rng() % static_cast<uint32_t>(n));
        m(k, k) = 0.0;
    }
    for (int32_t q = 0; n >= 1 && q < shape.specials; ++q) {
        const int32_t i = 1 + static_cast<int32_t>(rng() % static_cast<uint32_t>(n));
        const int32_t j = 1 + static_cast<int32_t>(rng() % static_cast<uint32_t>(n));
        const double special = q % 3 == 0   ? std::numeric_limits<double>::quiet_NaN()
                               : q % 3 == 1 ? std::numeric_limits<double>::infinity()
                                            : -std::numeric_limits<double>::infinity();
        m(i, j) = special;
        m(j, i) = special;
    }
    return m;
}

std::vector<Shape> shapes() {
    std::vector<Shape> all;
    for (int32_t border : {0, 1, 2, 3, 20}) {
        // The bits of variant combine the features: 1 for negative pivots, 2 for negative zeros, 4
        // for specials. Variant 6 swaps its specials for a zero diagonal element, and 7 is also
        // unsymmetric. Variants 4, 5 and 7 ask for 2, 3 and 2 specials.
        for (int32_t variant = 0; variant < 8; ++variant) {
            all.push_back({border, (variant & 1) != 0, variant == 6, (variant & 2) != 0, variant == 7,
                           (variant & 4) != 0 && variant != 6 ? 1 + variant % 3 : 0});
        }
    }
    return all;
}

// ---- The checks.

TEST(InvertBits, MinvGivesTheBitsOfThePlainLoops) {
    std::mt19937 rng(1969u);
    for (const Shape& shape : shapes()) {
        for (int32_t n = 0; n <= 20; ++n) {
            for (int32_t repeat = 0; repeat < 4; ++repeat) {
                const Matrix20 m = makeMatrix(n, shape, rng);
                Matrix20 plain = m;
                std::vector<int32_t> plainRows;
                plainMinv(plain, n, plainRows);
                Matrix20 fast = m;
                MinvReport report;
                MINV(fast.a, n, 2, report);
                ASSERT_TRUE(sameMatrix(fast, plain)) << "n = " << n << ", border " << shape.border;
                ASSERT_EQ(report.rows, plainRows) << "n = " << n;
            }
        }
    }
}

TEST(InvertBits, InvertGivesTheBitsOfThePlainLoops) {
    std::mt19937 rng(2003u);
    int32_t refined = 0, dumped = 0, rejected = 0, notFinite = 0;
    for (const Shape& shape : shapes()) {
        for (int32_t n = 0; n <= 20; ++n) {
            for (int32_t repeat = 0; repeat < 4; ++repeat) {
                const Matrix20 m = makeMatrix(n, shape, rng);
                Matrix20 plain = m;
                const PlainInvert expected = plainInvert(plain, n);
                Matrix20 fast = m;
                // plainInvert yields only -1, 0 or 1, so an ACC left unset would fail the
                // comparison.
                float acc = 5.0f;
                InvertReport report;
                INVERT(fast.a, n, 20, acc, report);
                SCOPED_TRACE(::testing::Message()
                             << "n = " << n << ", border " << shape.border << ", specials " << shape.specials);
                ASSERT_TRUE(sameMatrix(fast, plain));
                ASSERT_EQ(acc, expected.acc);
                if (acc == -1.0f) {
                    ++rejected;
                    continue;
                }
                ASSERT_EQ(report.minv_rows, expected.rows);
                ASSERT_EQ(report.refinements, expected.refinements);
                ASSERT_TRUE(sameValue(report.err, expected.err));
                ASSERT_EQ(report.dumped, expected.dumped);
                for (int32_t i = 0; i < n; ++i) {
                    ASSERT_TRUE(sameValue(report.S[static_cast<size_t>(i)], expected.S[i]));
                }
                if (report.dumped) {
                    ASSERT_TRUE(sameMatrix(report.scaled, expected.scaled));
                }
                refined += report.refinements > 0;
                dumped += report.dumped;
                notFinite += std::isnan(report.err);
            }
        }
    }
    // The cases reach every path.
    EXPECT_GT(refined, 0);
    EXPECT_GT(dumped, 0);
    EXPECT_GT(rejected, 0);
    EXPECT_GT(notFinite, 0);
}

// A report used for a matrix whose refinement failed, then for one that
// inverts accurately, describes the second call alone.
TEST(InvertBits, AReusedReportDescribesTheLastCall) {
    Matrix20 pascal;
    for (int32_t i = 1; i <= 12; ++i) {
        for (int32_t j = 1; j <= 12; ++j) {
            // Filling row by row makes the neighbours above and to the left ready in time, as in
            // pascal(3,3) = 3 + 3 = 6.
            pascal(i, j) = i == 1 || j == 1 ? 1.0 : pascal(i - 1, j) + pascal(i, j - 1);
        }
    }
    InvertReport report;
    float acc = 0.0f;
    INVERT(pascal.a, 12, 20, acc, report);
    ASSERT_TRUE(report.dumped);
    Matrix20 two;
    two(1, 1) = 2.0;
    two(2, 2) = 4.0;
    INVERT(two.a, 2, 20, acc, report);
    EXPECT_EQ(acc, 1.0f);
    EXPECT_FALSE(report.dumped);
    // The scaled matrix of the failed first call must be gone, not merely flagged as unused.
    EXPECT_TRUE(sameMatrix(report.scaled, Matrix20{}));
    EXPECT_EQ(report.refinements, 0);
}

}  // namespace
}  // namespace ortolan
