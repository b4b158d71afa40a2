#include "engine/numerics/minv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/numerics/matrix20.h"

namespace ortolan {
namespace {

// Matrix20 from a row-major N x N list.
Matrix20 from_rows(int32_t n, const std::vector<double>& rows) {
    Matrix20 m;
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            m(i, j) = rows[static_cast<std::size_t>((i - 1) * n + (j - 1))];
        }
    }
    return m;
}

struct MinvCase {
    const char* name;
    int32_t n;
    std::vector<double> a;        // row-major
    std::vector<double> inverse;  // row-major, by hand
    std::vector<int32_t> rows;    // expected near-singular pivots
};

TEST(MINV, InvertsSmallMatricesAndReportsNearSingularPivots) {
    const std::vector<MinvCase> cases = {
        // 1/4, exact.
        {"1x1", 1, {4.0}, {0.25}, {}},
        // [2 1; 1 2]^-1 = (1/3) [2 -1; -1 2]  (adjugate over det 3).
        {"2x2 positive definite", 2, {2, 1, 1, 2}, {2.0 / 3, -1.0 / 3, -1.0 / 3, 2.0 / 3}, {}},
        // [1 2; 2 1]^-1 = (1/-3) [1 -2; -2 1]: bordering needs no definiteness.
        {"2x2 indefinite", 2, {1, 2, 2, 1}, {-1.0 / 3, 2.0 / 3, 2.0 / 3, -1.0 / 3}, {}},
        // diag(2, 4, 8): reciprocals, exact.
        {"3x3 diagonal", 3, {2, 0, 0, 0, 4, 0, 0, 0, 8}, {0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.125}, {}},
        // Tridiagonal [2 -1 0; -1 2 -1; 0 -1 2], det 4; inverse (1/4) [3 2 1; 2 4 2; 1 2 3].
        {"3x3 tridiagonal", 3, {2, -1, 0, -1, 2, -1, 0, -1, 2}, {0.75, 0.5, 0.25, 0.5, 1.0, 0.5, 0.25, 0.5, 0.75}, {}},
    };
    for (const MinvCase& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix20 m = from_rows(c.n, c.a);
        MinvReport report{{99}};  // stale content must be cleared
        MINV(m.a, c.n, 2, report);
        EXPECT_EQ(report.rows, c.rows);
        for (int32_t i = 1; i <= c.n; ++i) {
            for (int32_t j = 1; j <= c.n; ++j) {
                EXPECT_NEAR(m(i, j), c.inverse[static_cast<std::size_t>((i - 1) * c.n + (j - 1))], 1e-15)
                    << "element (" << i << "," << j << ")";
            }
        }
    }
}

TEST(MINV, ReportsTheRowWhereProportionalRowsMakeThePivotVanish) {
    struct Case {
        const char* name;
        int32_t n;
        std::vector<double> a;
        std::vector<int32_t> rows;
    };
    const std::vector<Case> cases = {
        // Row 2 = 2 * row 1: pivot s = 4 - 2*2/1 = 0 at k = 2.
        {"2x2 proportional", 2, {1, 2, 2, 4}, {2}},
        // Row 3 = row 1 + row 2 (columns likewise): the pivots are 2, then
        // 2 - 1/2, then 6 - (3 3) [2 1; 1 2]^-1 (3 3)' = 6 - 6 = 0.
        {"3x3 row 3 = row 1 + row 2", 3, {2, 1, 3, 1, 2, 3, 3, 3, 6}, {3}},
        // [1 1; 1 1 + 1e-7]: s = 1e-7, ratio 1e-7 / (1 + 1e-7) < 1e-5.
        {"2x2 nearly singular", 2, {1, 1, 1, 1 + 1e-7}, {2}},
        // Ratio just above the threshold: [1 1; 1 1 + 2e-5], s = 2e-5,
        // ratio about 2e-5 > 1e-5, no report.
        {"2x2 above threshold", 2, {1, 1, 1, 1 + 2e-5}, {}},
        // The test is relative to A(k,k): a small pivot of a small matrix,
        // s = 2e-6 - 1e-6 = 1e-6 against A(2,2) = 2e-6, is no warning; a
        // pivot of 1 against A(2,2) = 1e6 + 1 is one.
        {"small matrix", 2, {1e-6, 1e-6, 1e-6, 2e-6}, {}},
        {"large matrix", 2, {1e6, 1e6, 1e6, 1e6 + 1}, {2}},
        // A zero diagonal with a zero pivot: 0/0 is reported as well.
        {"zero pivot on a zero diagonal", 2, {1, 0, 0, 0}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix20 m = from_rows(c.n, c.a);
        MinvReport report;
        MINV(m.a, c.n, 2, report);
        EXPECT_EQ(report.rows, c.rows);
    }
}

TEST(MINV, ReadsTheUpperTriangleAndLeavesTheRestOfTheArrayAlone) {
    Matrix20 m;
    m.a.fill(7.0);
    // Upper triangle and diagonal of [2 1; 1 2]; the lower element is junk
    // that MINV must not read.
    m(1, 1) = 2;
    m(1, 2) = 1;
    m(2, 1) = -123.0;
    m(2, 2) = 2;
    MinvReport report;
    MINV(m.a, 2, 2, report);
    // (1/3) [2 -1; -1 2], by hand.
    EXPECT_NEAR(m(1, 1), 2.0 / 3, 1e-15);
    EXPECT_NEAR(m(2, 1), -1.0 / 3, 1e-15);
    EXPECT_NEAR(m(1, 2), -1.0 / 3, 1e-15);
    EXPECT_NEAR(m(2, 2), 2.0 / 3, 1e-15);
    for (int32_t j = 1; j <= 20; ++j) {
        for (int32_t i = 1; i <= 20; ++i) {
            if (i > 2 || j > 2) {
                ASSERT_EQ(m(i, j), 7.0) << "(" << i << "," << j << ")";
            }
        }
    }
}

TEST(MINV, RejectsAnOrderOutsideTheStorage) {
    Matrix20 m;
    MinvReport report;
    EXPECT_THROW(MINV(m.a, 21, 2, report), std::invalid_argument);
    EXPECT_THROW(MINV(m.a, -1, 2, report), std::invalid_argument);
    MINV(m.a, 0, 2, report);  // nothing to do
    EXPECT_TRUE(report.rows.empty());
}

}  // namespace
}  // namespace ortolan
