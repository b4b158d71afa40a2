#include "engine/simulation/replications.h"

#include <algorithm>
#include <memory>

#include "engine/core/progress.h"
#include "engine/core/result_writer.h"
#include "engine/core/stop_request.h"
#include "engine/data/engine.h"
#include "engine/data/occasion_list.h"
#include "engine/data/popsts.h"
#include "engine/simulation/random.h"
#include "engine/simulation/replicate.h"
#include "engine/simulation/replicate_stream.h"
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
    out.replayInto(e.results);
    keepDataSet(*store, e.captures);
    OccasionList all;
    all.setAll(sc.t);
    POPSTS(e, 1.0f, e.captures.XMAX, 1.0f, e.captures.YMAX, all);
}

}  // namespace

void runReplications(Engine& e, const SimulationStructure& sc, SimulationTallies& tallies, int32_t workers) {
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

    CarriedResults carried;
    carried.TSTPRB = e.TSTPRB;
    int32_t MODSEL = e.MODSEL;
    auto last = std::make_unique<LastReplicate>();
    TaskProgress progress(*e.progress, "simulate", sc.NREP);
    int64_t combined = 0;
    streamReplicates(
        sc, setup.DATLBL, setup, random, sc.NREP, workers,
        [&](ReplicateOutcome& outcome, const MemoryResultWriter& out) {
            checkStop(e.io);  // between replications
            out.replayInto(e.results);
            resolveCarried(carried, outcome);
            tallyReplicate(sc, tallies, e.io, outcome);
            MODSEL = outcome.MODSEL;
            progress.advance(++combined);
        },
        *last);

    keepDataSet(last->store, e.captures);
    e.stats = last->stats;
    e.MODSEL = MODSEL;
    if (sc.IEST == IEST_APPROPRIATE) e.TSTPRB = carried.TSTPRB;
}

}  // namespace ortolan
