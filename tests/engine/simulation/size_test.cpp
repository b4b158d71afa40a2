/*
 * Checks that SIZE adds a test probability to three cumulative rejection counts, strictest level
 * first.
 */
#include "engine/simulation/size.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

TEST(Size, CountsEveryLevelAtWhichTheTestRejects) {
    struct Case {
        float P;
        RejectionCounts expected;
    };
    // A P equal to a level still rejects, so 0.05 gives {0, 1, 1}; NaN counts nowhere.
    const std::vector<Case> cases = {
        {0.03f, {0, 1, 1}}, {0.01f, {1, 1, 1}},    {0.5f, {0, 0, 0}},
        {0.05f, {0, 1, 1}}, {0.10f, {0, 0, 1}},    {0.1000001f, {0, 0, 0}},
        {0.0f, {1, 1, 1}},  {-1.0e25f, {1, 1, 1}}, {std::numeric_limits<float>::quiet_NaN(), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        RejectionCounts cnt{};
        SIZE(c.P, cnt);
        EXPECT_EQ(cnt, c.expected) << "P = " << c.P;
    }
    // Counts carry over between calls: {0, 1, 1}, {1, 1, 1}, nothing, then {0, 0, 1}.
    RejectionCounts running{};
    for (const float P : {0.03f, 0.01f, 0.5f, 0.07f}) SIZE(P, running);
    EXPECT_EQ(running, (RejectionCounts{1, 2, 3}));
}

}  // namespace
}  // namespace ortolan
