#include "engine/core/processors.h"

#include <sched.h>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// The count follows the affinity mask: restricted to one of its CPUs, the
// process may run on one processor; with the mask given back, on all of
// them again.
TEST(Processors, CountTheAffinityMask) {
    cpu_set_t original;
    CPU_ZERO(&original);
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    EXPECT_EQ(processorsAvailable(), CPU_COUNT(&original));

    int first = 0;
    while (!CPU_ISSET(first, &original)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int32_t restricted = processorsAvailable();
    ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
    EXPECT_EQ(restricted, 1);
    EXPECT_EQ(processorsAvailable(), CPU_COUNT(&original));
}

}  // namespace
}  // namespace ortolan
