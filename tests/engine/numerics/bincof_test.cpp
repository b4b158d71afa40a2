#include "engine/numerics/bincof.h"

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// Expected values: Python's math.comb, except that K <= 0 and K >= N give 1
// by definition of the routine (BINCOF(3, 7) = 1, not 0). Coefficients below
// 2^24 come out exact; larger ones carry one 32-bit rounding per factor, at
// most N/2 factors, so the tolerance is (N/2) * 2^-24 of the value.
TEST(BINCOF, Table) {
    struct Case {
        int32_t n;
        int32_t k;
        double c;
    };
    const Case cases[] = {
        {5, 2, 10.0},          {5, 3, 10.0},
        {5, 5, 1.0},           {5, 0, 1.0},
        {3, 7, 1.0},           {5, -1, 1.0},
        {0, 0, 1.0},           {2, 1, 2.0},
        {10, 3, 120.0},        {10, 7, 120.0},
        {50, 3, 19600.0},      {20, 10, 184756.0},
        {30, 15, 155117520.0}, {60, 30, 118264581564861424.0},
    };
    for (const Case& c : cases) {
        const double got = BINCOF(c.n, c.k);
        const double tol = (c.c < 0x1p24) ? 0.0 : (c.n / 2) * 0x1p-24 * c.c;
        EXPECT_NEAR(got, c.c, tol) << "N = " << c.n << ", K = " << c.k;
    }
}

}  // namespace
}  // namespace ortolan
