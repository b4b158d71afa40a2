#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/control.h"
#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/data/capture_store.h"
#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"
#include "engine/simulation/simulation_control.h"

namespace ortolan {

// What every replicate of a run is evaluated with.
struct ReplicateSetup {
    int32_t IEST = IEST_APPROPRIATE;
    Control io;  // the engine's control block with PRINT as the task card asks
    Title DATLBL = makeTitle("");
};

// What one replicate leaves for the tallies. The tests and the estimators
// leave a result they do not set as it was; a replicate that runs on its
// own cannot see the previous replicate's values, so the tallies, taken in
// replicate order, put the previous values in their place (resolveCarried):
// the test probabilities the replicate did not set, and the estimator's
// results by the carry-over rule of its Estimate.
struct ReplicateOutcome {
    int32_t MODSEL = 0;
    // Element 0 the closure test, 1..7 the model-selection tests: none when
    // the test did not run or stopped early, until resolveCarried.
    std::array<std::optional<float>, 8> TSTPRB{};
    std::optional<Estimate> estimate;  // what the estimator found, when one ran (not for M(tbh))
    HeldResults results;               // the estimator's results as carried, after resolveCarried
    float RMT1 = 0.0f;                 // M(t+1), the distinct animals caught
};

// The model tallied for an estimator code: codes 1..7 their own model,
// 8 (Chao M(t)) M(t), 9 (Chao M(h)) M(h), 10 (Pollock and Otto) M(bh).
int32_t modelIndex(int32_t code);

// The summary statistics of all occasions of a replicate's data set, as
// the replicate's evaluation computes them.
Stats replicateStats(const CaptureStore& store);

// One replicate on its own data set: the summary statistics of all
// occasions (into `stats`), then with Appropriate the closure test, model
// selection and the estimator of the model chosen (none for M(tbh)), else
// the estimator of setup.IEST. Listing lines go to `out`; MODSEL is the
// value the generator left.
ReplicateOutcome evaluateReplicate(const ReplicateSetup& setup, const CaptureStore& store, int32_t MODSEL, Stats& stats,
                                   ResultWriter& out);

// The results carried from one replicate to the next, as the shared test
// probabilities and the estimator's result variables would carry them.
struct CarriedResults {
    std::array<float, 8> TSTPRB{};
    HeldResults results;
};

// Puts the carried values in place of the outcome's unset results (for the
// estimator, carryOver) and carries the outcome's values on.
void resolveCarried(CarriedResults& carried, ReplicateOutcome& outcome);

// Adds a resolved replicate to the tallies: the test rejections (SIZE),
// then for its model a failure (N-hat = 0), or the estimate, the interval
// (the estimator's bounds with PROFIL, else the log-normal interval around
// M(t+1), above TOL1), whether it holds N (to within TOL2 with Appropriate,
// TOL1 for one estimator), and its length. M(tbh) only counts. The record of
// what was tallied is kept for the first SIM_REPLICATES_KEPT replicates.
// Returns that record.
ReplicateRecord tallyReplicate(const SimulationStructure& sc, SimulationTallies& tallies, const Control& io,
                               const ReplicateOutcome& outcome);

}  // namespace ortolan
