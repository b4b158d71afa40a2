#include "engine/simulation/replicate_stream.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/simulation/task_card.h"

namespace ortolan {
namespace {

struct Seen {
    std::vector<float> M, NHAT;
    std::vector<size_t> lines;
    int32_t state = 0;
    std::unique_ptr<LastReplicate> last = std::make_unique<LastReplicate>();
};

// 300 replicates of the null estimator on 30 animals, printing, so that
// each replicate writes lines of its own: with probability 0.3, whose data
// sets all draw the same number of uniforms (so the workers jump the stream
// ahead), or drawn from a beta distribution of a fractional shape (so the
// data sets are generated one after another).
Seen stream(int32_t workers, bool beta, bool print = true, int64_t count = 300) {
    SimulationControl sc;
    sc.N = 30;
    sc.t = 4;
    setDefaultStructure(sc);
    sc.HPAR(1) = beta ? BetaRecord{1.5f, 2.5f, 0.15f, 0.45f} : BetaRecord{1, 1, 0.3f, 0.3f};
    ReplicateSetup setup;
    setup.IEST = 1;
    setup.io.PRINT = print;
    RANDOM random(8675309);
    Seen seen;
    streamReplicates(
        sc, makeTitle("stream"), setup, random, count, workers,
        [&](ReplicateOutcome& o, const MemoryResultWriter& out) {
            seen.M.push_back(o.RMT1);
            seen.NHAT.push_back(o.results.NHAT);
            seen.lines.push_back(out.entries().size());
        },
        *seen.last);
    seen.state = random.SEED();
    return seen;
}

// Outcomes reach the caller in replicate order whatever the number of
// workers, including windows that are reused (300 replicates, 32 per
// worker) and more workers than replicates would need; the stream ends in
// the same state, with the same last data set.
TEST(ReplicateStream, OutcomesArriveInReplicateOrder) {
    for (const bool beta : {false, true}) {
        SCOPED_TRACE(beta ? "beta distribution, generated in order" : "fixed probability, stream jumped ahead");
        const Seen one = stream(1, beta);
        ASSERT_EQ(one.M.size(), 300u);
        for (const int32_t workers : {2, 3, 8, 40}) {
            const Seen many = stream(workers, beta);
            EXPECT_EQ(many.M, one.M) << workers << " workers";
            EXPECT_EQ(many.NHAT, one.NHAT) << workers << " workers";
            EXPECT_EQ(many.lines, one.lines) << workers << " workers";
            EXPECT_EQ(many.state, one.state) << workers << " workers";
            EXPECT_EQ(many.last->store.XCAP, one.last->store.XCAP) << workers << " workers";
            EXPECT_EQ(many.last->stats.RMT1, one.last->stats.RMT1) << workers << " workers";
        }
    }
}

// Replicates that do not print are taken further ahead (256 per worker):
// 1200 of them reuse the window of 2 and 3 workers too.
TEST(ReplicateStream, QuietReplicatesArriveInReplicateOrder) {
    const Seen one = stream(1, false, false, 1200);
    ASSERT_EQ(one.M.size(), 1200u);
    for (const int32_t workers : {2, 3}) {
        const Seen many = stream(workers, false, false, 1200);
        EXPECT_EQ(many.M, one.M) << workers << " workers";
        EXPECT_EQ(many.NHAT, one.NHAT) << workers << " workers";
        EXPECT_EQ(many.state, one.state) << workers << " workers";
    }
}

}  // namespace
}  // namespace ortolan
