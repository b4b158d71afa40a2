#include "engine/hypothesis/cspool.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

struct PoolCase {
    const char* name;
    std::vector<float> E, O;
    int32_t NDF;
    // expected, worked out by hand
    std::vector<float> pooledE, pooledO;
    int32_t pooledNDF;
    float chisq;
};

PoolCells cellsOf(const std::vector<float>& v) {
    PoolCells c;
    for (size_t k = 0; k < v.size(); ++k) c(static_cast<int>(k) + 1) = v[k];
    return c;
}

TEST(Cspool, PoolsTheTailsOnly) {
    const std::vector<PoolCase> cases = {
        // Left: 1 folds into 3 (4); right: 0.5 into 1.5 (2.0, still <= 2) and
        // on into 4 (6). Cells (4, 6) against (4, 7): 0 + 1/6.
        {"both tails", {1, 3, 4, 1.5f, 0.5f}, {2, 2, 5, 1, 1}, 3, {4, 6}, {4, 7}, 0, 1.0f / 6.0f},
        // The small inner cell stays: 4/3 + 1/1 + 0.
        {"inner cell", {3, 1, 3}, {1, 2, 3}, 1, {3, 1, 3}, {1, 2, 3}, 1, 7.0f / 3.0f},
        // An expected value of exactly 2.0 is pooled: (7 - 5)^2 / 7.
        {"threshold", {2, 5, 5}, {0, 5, 5}, 1, {7, 5}, {5, 5}, 0, 4.0f / 7.0f},
        // One cell above the threshold: (3 - 1)^2 / 3.
        {"one cell", {3}, {1}, 0, {3}, {1}, 0, 4.0f / 3.0f},
        // Everything folds into the last cell (0.5 + 0.5 + 0.5 = 1.5): no
        // test; the cells keep what was added into them, NC stays 3.
        {"all small", {0.5f, 0.5f, 0.5f}, {1, 0, 2}, 1, {0.5f, 1, 1.5f}, {1, 1, 3}, 0, 0.0f},
    };
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.name);
        PoolCells E = cellsOf(c.E), O = cellsOf(c.O);
        int32_t NDF = c.NDF, NC = static_cast<int32_t>(c.E.size());
        float chisq = -1.0f;
        CSPOOL(O, E, NDF, NC, chisq);
        ASSERT_EQ(NC, static_cast<int32_t>(c.pooledE.size()));
        for (int k = 1; k <= NC; ++k) {
            EXPECT_FLOAT_EQ(E(k), c.pooledE[k - 1]) << "cell " << k;
            EXPECT_FLOAT_EQ(O(k), c.pooledO[k - 1]) << "cell " << k;
        }
        EXPECT_EQ(NDF, c.pooledNDF);
        EXPECT_FLOAT_EQ(chisq, c.chisq);
    }
}

}  // namespace
}  // namespace ortolan
