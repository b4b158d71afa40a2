#include "engine/simulation/replications.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/early_end.h"
#include "engine/core/processors.h"
#include "engine/core/progress.h"
#include "engine/core/result_writer.h"
#include "engine/core/stop_request.h"
#include "engine/data/engine.h"
#include "engine/data/occasion_list.h"
#include "engine/data/popsts.h"
#include "engine/simulation/random.h"
#include "engine/simulation/replicate.h"
#include "engine/simulation/replicate_rows.h"
#include "engine/simulation/replicate_stream.h"
#include "engine/simulation/shard_file.h"
#include "engine/simulation/shard_set.h"
#include "engine/simulation/xgen.h"

namespace ortolan {

namespace {

// The data set as the generator would have left it in the engine's store:
// the N x t block and the fields the generator sets.
void keepDataSet(const CaptureStore& from, CaptureStore& to) {
    to.NOCC = from.NOCC;
    to.NANIM = from.NANIM;
    to.XMAX = from.XMAX;
    to.YMAX = from.YMAX;
    to.CAPRD = from.CAPRD;
    const int32_t cells = from.NANIM * from.NOCC;
    to.XCAP.copyFirst(from.XCAP, cells);
    to.YCAP.copyFirst(from.YCAP, cells);
}

// More occasions than the statistics record holds: the first data set is
// generated, and its summary statistics end the run.
void firstDataSetEndsTheRun(Engine& e, const SimulationStructure& sc, RANDOM& random) {
    auto store = std::make_unique<CaptureStore>();
    store->NOCC = sc.t;
    store->NANIM = sc.N;
    store->DATLBL = e.captures.DATLBL;
    MemoryResultWriter out;
    XGEN(sc, random, *store, e.MODSEL, out);
    // The generator's lines must reach the engine before POPSTS runs, or anything it writes would
    // come ahead of them.
    out.replayInto(e.results);
    keepDataSet(*store, e.captures);
    OccasionList all;
    all.setAll(sc.t);
    POPSTS(e, 1.0f, e.captures.XMAX, 1.0f, e.captures.YMAX, all);
}

// The workers the settings ask for, else one per processor available.
int32_t workersOf(const SimulationSettings& settings) {
    return settings.workers >= 1 ? settings.workers : processorsAvailable();
}

// The combine step of a whole run and a merge, replicate after replicate
// in order: the listing lines replayed, the carried results resolved, the
// replicate tallied and, when asked for, written as a row of the
// replicates table.
class Combine {
public:
    Combine(Engine& e, const SimulationStructure& sc, SimulationTallies& tallies, ReplicateRows* rows, int32_t task)
        : e_(e), sc_(sc), tallies_(tallies), rows_(rows), task_(task), progress_(*e.progress, "simulate", sc.NREP) {
        carried_.TSTPRB = e.TSTPRB;
        MODSEL_ = e.MODSEL;
    }

    void operator()(ReplicateOutcome& outcome, const MemoryResultWriter& out) {
        checkStop(e_.io);  // between replications
        out.replayInto(e_.results);
        resolveCarried(carried_, outcome);
        const ReplicateRecord record = tallyReplicate(sc_, tallies_, e_.io, outcome);
        MODSEL_ = outcome.MODSEL;
        ++combined_;
        if (rows_ != nullptr) rows_->row(task_, combined_, sc_, outcome, record);
        progress_.advance(combined_);
    }

    // MODSEL and, with Appropriate, TSTPRB as the last replicate left them.
    void handOn() const {
        e_.MODSEL = MODSEL_;
        if (sc_.IEST == IEST_APPROPRIATE) e_.TSTPRB = carried_.TSTPRB;
    }

private:
    Engine& e_;
    const SimulationStructure& sc_;
    SimulationTallies& tallies_;
    ReplicateRows* rows_;
    const int32_t task_;
    TaskProgress progress_;
    CarriedResults carried_;
    int32_t MODSEL_ = 0;
    int64_t combined_ = 0;
};

// "task 3 of the deck (a simulation)": the task by its place among the
// deck's task cards.
std::string taskText(int32_t task) { return "task " + std::to_string(task) + " of the deck (a simulation)"; }

// A shard run: the share's replicates, evaluated as a whole run evaluates
// them, are written to the shard file as the combine step receives them,
// and the data set of the task's last replicate after them when the share
// holds it.
void runShare(Engine& e, const SimulationStructure& sc, const ReplicateSetup& setup, RANDOM& random,
              const SimulationSettings& settings, int32_t task, LastReplicate& last) {
    const ReplicateRange range = replicatesOfShare(*settings.share, sc.NREP);
    ShardWriter& shard = *settings.shardFile;
    shard.beginTask(task, sc.SEED, sc.NREP, range);
    TaskProgress progress(*e.progress, "simulate", range.count());
    int64_t done = 0;
    streamReplicates(
        sc, setup.DATLBL, setup, random, range, workersOf(settings),
        [&](ReplicateOutcome& outcome, const MemoryResultWriter& out) {
            checkStop(e.io);
            shard.replicate(outcome, out);
            progress.advance(++done);
        },
        last);
    if (range.count() > 0 && range.last == sc.NREP) shard.lastDataSet(last.store);
    shard.endTask();
}

// A merge: the replicates are read from the shard files in replicate order
// and combined, and the last data set is the one the last share kept.
void mergeShares(const ShardSet& shards, const SimulationStructure& sc, int32_t task, Combine& combine,
                 LastReplicate& last) {
    const MergedTask* merged = shards.task(task);
    if (merged == nullptr) throw EarlyEnd("the shard files hold no replicates of " + taskText(task));
    if (merged->seed != sc.SEED || merged->NREP != sc.NREP) {
        throw EarlyEnd("the shard files ran " + taskText(task) + " with seed=" + std::to_string(merged->seed) +
                       " and " + std::to_string(merged->NREP) + " replications, not as the deck asks");
    }
    MergedReplicates replicates(*merged);
    ReplicateOutcome outcome;
    MemoryResultWriter out;
    for (int64_t r = 1; r <= sc.NREP; ++r) {
        replicates.next(outcome, out);
        combine(outcome, out);
    }
    replicates.lastDataSet(last.store);
    last.stats = replicateStats(last.store);
}

}  // namespace

void runReplications(Engine& e, const SimulationStructure& sc, SimulationTallies& tallies,
                     const SimulationSettings& settings) {
    RANDOM random(sc.SEED);
    if (sc.t > MAX_OCCASIONS) {
        firstDataSetEndsTheRun(e, sc, random);
        return;
    }

    ReplicateSetup setup;
    setup.IEST = sc.IEST;
    setup.io = e.io;
    setup.io.PRINT = sc.PRINT;
    setup.DATLBL = e.captures.DATLBL;

    const int32_t task = static_cast<int32_t>(e.journal.currentTask()) + 1;
    auto last = std::make_unique<LastReplicate>();
    if (settings.share) {
        runShare(e, sc, setup, random, settings, task, *last);
        if (replicatesOfShare(*settings.share, sc.NREP).count() > 0) {
            keepDataSet(last->store, e.captures);
            e.stats = last->stats;
        }
        return;
    }

    Combine combine(e, sc, tallies, settings.rows, task);
    if (settings.merge != nullptr) {
        mergeShares(*settings.merge, sc, task, combine, *last);
    } else {
        streamReplicates(
            sc, setup.DATLBL, setup, random, sc.NREP, workersOf(settings),
            [&](ReplicateOutcome& outcome, const MemoryResultWriter& out) { combine(outcome, out); }, *last);
    }
    keepDataSet(last->store, e.captures);
    e.stats = last->stats;
    combine.handOn();
}

}  // namespace ortolan
