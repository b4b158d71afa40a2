// Merging the shards of a simulation: the engine stands after each
// simulate task as after a whole run (the last data set, its statistics,
// MODSEL and the test probabilities carried on), and a set of shard files
// that cannot make the whole study is refused, with the files named.

#include "engine/simulation/shard_set.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine_run.h"
#include "engine/data/engine.h"
#include "engine/simulation/shard_file.h"
#include "engine/simulation/simult.h"
#include "tests/support/session_fixture.h"
#include "tests/support/temp_folder.h"

namespace ortolan {
namespace {

using testing::TempFolder;

// Appropriate (closure test, model selection, the estimator chosen) on
// heterogeneous data, then one estimator on beta probabilities of
// fractional shape; 11 replications each.
const std::string DECK =
    "task simulate population=60 occasions=6 replications=11 seed=31337\n"
    "heterogeneity= 30 0.2 30 0.5\n"
    "task simulate population=50 occasions=5 replications=11 seed=4242 mh-c\n"
    "heterogeneity= 50 beta(1.5,2.5,0.15,0.45)\n";

struct EngineState {
    std::vector<std::string> listing;
    std::vector<float> XCAP, YCAP;
    int32_t NOCC = 0, NANIM = 0;
    float RMT1 = 0.0f, NDOT = 0.0f;
    std::vector<int32_t> NJ, FK;
    int32_t MODSEL = 0;
    std::array<float, 8> TSTPRB{};
};

// Runs DECK with `settings`; the state after the first simulate task (when
// `afterFirst`) or after both.
EngineState run(const SimulationSettings& settings, bool afterFirst) {
    auto test =
        std::make_unique<testing::TestSessionOf<Engine>>(afterFirst ? DECK.substr(0, DECK.find("task", 10)) : DECK);
    Engine& e = test->session;
    e.TSTPRB.fill(0.125f);  // left by an earlier task: the first replicate carries it where a test does not run
    const std::vector<TaskRoutine> tasks = {{"simulate", [&] { SIMULT(e, settings); }}};
    runMainLoop(e, tasks);
    EngineState s;
    s.NOCC = e.captures.NOCC;
    s.NANIM = e.captures.NANIM;
    for (int32_t k = 1; k <= s.NOCC * s.NANIM; ++k) {
        s.XCAP.push_back(e.captures.XCAP(k));
        s.YCAP.push_back(e.captures.YCAP(k));
    }
    s.RMT1 = e.stats.RMT1;
    s.NDOT = e.stats.NDOT;
    s.NJ.assign(e.stats.NJ.data.begin(), e.stats.NJ.data.end());
    s.FK.assign(e.stats.FK.data.begin(), e.stats.FK.data.end());
    s.MODSEL = e.MODSEL;
    s.TSTPRB = e.TSTPRB;
    endRun(e);
    s.listing = test->listingLines();
    return s;
}

std::vector<std::string> shardFiles(const TempFolder& folder, int32_t N, bool afterFirst) {
    std::vector<std::string> files;
    for (int32_t K = 1; K <= N; ++K) {
        std::string bytes;
        TextSink sink(bytes);
        ShardWriter writer(sink);
        SimulationSettings settings;
        settings.workers = 2;
        settings.share = Share{K, N};
        settings.shardFile = &writer;
        run(settings, afterFirst);
        writer.finish("0.1.0", Sha256::of(DECK), "deck.inp", Share{K, N});
        files.push_back(folder.write("s" + std::to_string(K) + ".shard", bytes));
    }
    return files;
}

void expectSameState(const EngineState& merged, const EngineState& whole) {
    EXPECT_EQ(merged.listing, whole.listing);
    EXPECT_EQ(merged.NOCC, whole.NOCC);
    EXPECT_EQ(merged.NANIM, whole.NANIM);
    EXPECT_EQ(merged.XCAP, whole.XCAP);
    EXPECT_EQ(merged.YCAP, whole.YCAP);
    EXPECT_EQ(merged.RMT1, whole.RMT1);
    EXPECT_EQ(merged.NDOT, whole.NDOT);
    EXPECT_EQ(merged.NJ, whole.NJ);
    EXPECT_EQ(merged.FK, whole.FK);
    EXPECT_EQ(merged.MODSEL, whole.MODSEL);
    EXPECT_EQ(merged.TSTPRB, whole.TSTPRB);
}

TEST(ShardMerge, TheEngineStandsAsAfterAWholeRun) {
    for (const bool afterFirst : {true, false}) {
        SCOPED_TRACE(afterFirst ? "after Appropriate" : "after mh-c on beta probabilities");
        SimulationSettings one;
        one.workers = 1;
        const EngineState whole = run(one, afterFirst);
        ASSERT_GT(whole.RMT1, 0.0f);
        for (const int32_t N : {2, 5}) {
            const TempFolder folder;
            ShardSet shards;
            const auto refused =
                shards.open(shardFiles(folder, N, afterFirst), {Sha256::of(DECK), "deck.inp", "0.1.0"});
            ASSERT_FALSE(refused.has_value()) << *refused;
            SimulationSettings merge;
            merge.merge = &shards;
            expectSameState(run(merge, afterFirst), whole);
        }
    }
}

// The shard files of a merge must make one whole study of this deck and
// this engine.
TEST(ShardMerge, ASetThatCannotMakeTheStudyIsRefused) {
    const TempFolder folder;
    const std::vector<std::string> files = shardFiles(folder, 3, false);
    const ShardSet::Expected expected{Sha256::of(DECK), "deck.inp", "0.1.0"};
    shardFiles(folder, 1, false);  // s1.shard again, now share 1 of 1
    struct Case {
        std::vector<std::string> files;
        ShardSet::Expected expected;
        std::string reason;
    };
    const std::string s1 = folder.file("s1.shard"), s2 = files[1], s3 = files[2];
    const std::vector<Case> cases = {
        {{s2, s3}, expected, "share 1 of 3 is missing: 2 shard files were given, and the merge needs all 3"},
        {{s2}, expected, "shares 1 and 3 of 3 are missing: 1 shard file was given, and the merge needs all 3"},
        {{s2, s3, s2},
         expected,
         "the shard files '" + s2 + "' and '" + s2 + "' are both share 2 of 3; each share is merged once"},
        {{s1, s2, s3},
         expected,
         "the shard file '" + s2 + "' is share 2 of 3 and '" + s1 +
             "' share 1 of 1: the shards of one merge split the study into the same number of shares"},
        {{s2, s3},
         {Sha256::of("another deck"), "other.inp", "0.1.0"},
         "the shard file '" + s2 +
             "' is a shard of another deck than 'other.inp' (the deck it ran, 'deck.inp', held other bytes): "
             "shards are merged with the deck they ran"},
        {{s2, s3},
         {Sha256::of(DECK), "deck.inp", "0.2.0"},
         "the shard file '" + s2 +
             "' was written by ortolan 0.1.0 and this is ortolan 0.2.0: a merge takes shards of its own version, "
             "whose arithmetic it repeats"},
        {{folder.file("none.shard")},
         expected,
         "the shard file '" + folder.file("none.shard") + "' could not be opened: No such file or directory"},
    };
    for (const Case& c : cases) {
        ShardSet shards;
        EXPECT_EQ(shards.open(c.files, c.expected).value_or("(accepted)"), c.reason);
    }
}

}  // namespace
}  // namespace ortolan
