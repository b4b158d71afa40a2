#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/result_writer.h"
#include "engine/core/share.h"
#include "engine/data/capture_store.h"
#include "engine/data/stats.h"
#include "engine/simulation/random.h"
#include "engine/simulation/replicate.h"
#include "engine/simulation/simulation_control.h"

namespace ortolan {

// The data set and statistics of the last replicate, as they stand when the
// stream ends.
struct LastReplicate {
    CaptureStore store;
    Stats stats;
};

// Runs `count` replicates of `structure` and hands each outcome, with the
// listing lines it wrote, to `combine` on the calling thread, strictly in
// replicate order.
//
// Data sets follow one another in the one stream `random`, as if generated
// in replicate order, so they do not depend on the number of workers. When
// every data set of the structure draws the same number of uniforms
// (drawsPerDataSet: fixed probabilities, or beta records of whole shapes,
// and fixed behaviour records), each worker generates its replicate from the
// stream jumped ahead to that replicate's place (RANDOM::skip), side by side
// with the others; otherwise the data sets are generated one at a time, in
// replicate order, by whichever worker takes the next replicate. Each worker
// evaluates its replicate (summary statistics, tests, estimator) on its own
// capture store, statistics record and result stream, side by side with the
// others. The calling thread is one of the `workers` (it starts the others
// and works between the replicates it combines); with one worker everything
// runs on it. At most a window of replicates (256 per worker, 32 when the
// replicates print) is taken ahead of the one being combined, which bounds
// the listing lines held. An exception of a replicate ends the stream and is
// thrown again here. On return `random` is the state after the last data
// set.
void streamReplicates(const SimulationStructure& structure, const Title& DATLBL, const ReplicateSetup& setup,
                      RANDOM& random, int64_t count, int32_t workers,
                      const std::function<void(ReplicateOutcome&, const MemoryResultWriter&)>& combine,
                      LastReplicate& last);

// The same for replicates range.first..range.last of the stream that
// begins at `random` (a shard's share): the stream is first brought to its
// place before replicate range.first, by jumping it ahead when every data
// set draws the same number of uniforms, else by generating the data sets
// before it, one after another, without evaluating them. The replicates
// then are those of a run of all of them, number for number. `last` is
// replicate range.last; with no replicate in the range it is left as it is
// and `random` is not moved.
void streamReplicates(const SimulationStructure& structure, const Title& DATLBL, const ReplicateSetup& setup,
                      RANDOM& random, ReplicateRange range, int32_t workers,
                      const std::function<void(ReplicateOutcome&, const MemoryResultWriter&)>& combine,
                      LastReplicate& last);

}  // namespace ortolan
