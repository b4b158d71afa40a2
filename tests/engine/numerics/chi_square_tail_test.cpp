#include "engine/numerics/chi_square_tail.h"

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// A statistic of zero or below with at least one degree of freedom has
// probability 1 of being exceeded (the distribution function would refuse
// it); elsewhere 1 - P. Expected: 3.841459 is the 95 percent point of
// chi-square with 1 degree of freedom, 5.991465 with 2 (tables); a table
// lookup 0.0 gives 1.0.
TEST(ChiSquareTail, OneMinusTheDistributionFunction) {
    const struct {
        float x;
        int32_t ndf;
        float tail;
    } cases[] = {
        {0.0f, 1, 1.0f},
        {-3.8e-6f, 4, 1.0f},
        {3.841459f, 1, 0.05f},
        {5.991465f, 2, 0.05f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "x = " << c.x << ", ndf = " << c.ndf);
        EXPECT_NEAR(chiSquareTail(c.x, c.ndf), c.tail, 2e-6f);
    }
}

}  // namespace
}  // namespace ortolan
