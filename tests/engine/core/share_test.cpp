#include "engine/core/share.h"

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// By hand: 23 replicates in 7 shares end at floor(23 K / 7) = 3, 6, 9, 13,
// 16, 19, 23; 3 replicates in 8 shares leave five shares empty.
TEST(Share, SplitsTheReplicatesAsWorkedOutByHand) {
    struct Case {
        Share share;
        int64_t NREP, first, last;
    };
    const Case cases[] = {
        {{1, 7}, 23, 1, 3},   {{2, 7}, 23, 4, 6},
        {{4, 7}, 23, 10, 13}, {{7, 7}, 23, 20, 23},
        {{1, 1}, 23, 1, 23},  {{1, 8}, 3, 1, 0},
        {{3, 8}, 3, 1, 1},    {{6, 8}, 3, 2, 2},
        {{8, 8}, 3, 3, 3},    {{100000, 100000}, 2147483520, 2147462046, 2147483520},
    };
    for (const Case& c : cases) {
        const ReplicateRange r = replicatesOfShare(c.share, c.NREP);
        EXPECT_EQ(r.first, c.first) << c.share.K << "/" << c.share.N << " of " << c.NREP;
        EXPECT_EQ(r.last, c.last) << c.share.K << "/" << c.share.N << " of " << c.NREP;
    }
}

// The shares follow one another from 1 to NREP without gap or overlap, and
// their sizes differ by one at most.
TEST(Share, SharesCoverTheReplicatesOnceAndEvenly) {
    for (const int64_t NREP : {1, 2, 7, 50, 1000, 2147483520}) {
        for (const int32_t N : {1, 2, 3, 7, 64, 1000, 100000}) {
            int64_t next = 1, smallest = NREP, largest = 0;
            for (int32_t K = 1; K <= N; ++K) {
                const ReplicateRange r = replicatesOfShare({K, N}, NREP);
                ASSERT_EQ(r.first, next) << K << "/" << N << " of " << NREP;
                next = r.first + r.count();
                smallest = std::min(smallest, r.count());
                largest = std::max(largest, r.count());
            }
            EXPECT_EQ(next, NREP + 1) << N << " shares of " << NREP;
            EXPECT_LE(largest - smallest, 1) << N << " shares of " << NREP;
        }
    }
}

}  // namespace
}  // namespace ortolan
