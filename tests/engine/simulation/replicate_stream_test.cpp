#include "engine/simulation/replicate_stream.h"

#include <memory>
#include <string>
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

// 30 animals on 4 occasions, caught with probability 0.3 or with
// probabilities drawn from a beta distribution of a fractional shape.
SimulationControl streamControl(bool beta) {
    SimulationControl sc;
    sc.N = 30;
    sc.t = 4;
    setDefaultStructure(sc);
    sc.HPAR(1) = beta ? BetaRecord{1.5f, 2.5f, 0.15f, 0.45f} : BetaRecord{1, 1, 0.3f, 0.3f};
    return sc;
}

ReplicateSetup nullEstimatorSetup(bool print) {
    ReplicateSetup setup;
    setup.IEST = 1;
    setup.io.PRINT = print;
    return setup;
}

// 300 replicates of the null estimator on 30 animals, printing, so that
// each replicate writes lines of its own: with probability 0.3, whose data
// sets all draw the same number of uniforms (so the workers jump the stream
// ahead), or drawn from a beta distribution of a fractional shape (so the
// data sets are generated one after another).
Seen stream(int32_t workers, bool beta, bool print = true, int64_t count = 300) {
    const SimulationControl sc = streamControl(beta);
    const ReplicateSetup setup = nullEstimatorSetup(print);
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

// What a run of replicates range.first..range.last hands to the caller,
// replicate by replicate: M(t+1), N-hat and the listing lines.
struct Slice {
    std::vector<float> M, NHAT;
    std::vector<std::vector<std::string>> lines;
    int32_t state = 0;
    std::unique_ptr<LastReplicate> last = std::make_unique<LastReplicate>();
};

Slice streamRange(bool beta, ReplicateRange range, int32_t workers) {
    const SimulationControl sc = streamControl(beta);
    const ReplicateSetup setup = nullEstimatorSetup(true);
    RANDOM random(8675309);
    Slice seen;
    streamReplicates(
        sc, makeTitle("stream"), setup, random, range, workers,
        [&](ReplicateOutcome& o, const MemoryResultWriter& out) {
            seen.M.push_back(o.RMT1);
            seen.NHAT.push_back(o.estimate ? o.estimate->nhat.value_or(0.0f) : -1.0f);
            seen.lines.push_back(out.lines());
        },
        *seen.last);
    seen.state = random.SEED();
    return seen;
}

template <class T>
std::vector<T> part(const std::vector<T>& all, ReplicateRange range) {
    return {all.begin() + (range.first - 1), all.begin() + range.last};
}

// A range of the stream (a shard's share) hands over the replicates of
// those numbers in a run of them all, whether the stream is jumped ahead to
// the range or its data sets before the range are generated and dropped,
// on one worker or several; the stream then stands where the whole run
// left it after the range's last replicate.
TEST(ReplicateStream, ARangeIsThatPartOfTheWholeStream) {
    for (const bool beta : {false, true}) {
        SCOPED_TRACE(beta ? "beta distribution, generated in order" : "fixed probability, stream jumped ahead");
        const Slice whole = streamRange(beta, {1, 300}, 1);
        ASSERT_EQ(whole.M.size(), 300u);
        for (const ReplicateRange range :
             {ReplicateRange{1, 120}, ReplicateRange{97, 203}, ReplicateRange{300, 300}, ReplicateRange{201, 300}}) {
            for (const int32_t workers : {1, 3}) {
                const Slice slice = streamRange(beta, range, workers);
                const std::string shown =
                    std::to_string(range.first) + ".." + std::to_string(range.last) + " on " + std::to_string(workers);
                EXPECT_EQ(slice.M, part(whole.M, range)) << shown;
                EXPECT_EQ(slice.NHAT, part(whole.NHAT, range)) << shown;
                EXPECT_EQ(slice.lines, part(whole.lines, range)) << shown;
                EXPECT_EQ(slice.state, streamRange(beta, {1, range.last}, 1).state) << shown;
                if (range.last == 300) {
                    EXPECT_EQ(slice.last->store.XCAP, whole.last->store.XCAP) << shown;
                }
            }
        }
        // An empty range hands over nothing and leaves the stream where it was.
        const Slice none = streamRange(beta, {8, 7}, 2);
        EXPECT_TRUE(none.M.empty());
        EXPECT_EQ(none.state, 8675309);
    }
}

}  // namespace
}  // namespace ortolan
