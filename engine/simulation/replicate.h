#pragma once

#include <array>
#include <cstdint>

#include "engine/core/control.h"
#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/data/capture_store.h"
#include "engine/data/stats.h"
#include "engine/simulation/simulation_control.h"

namespace ortolan {

// The four results of the estimator contract.
struct EstimatorResults {
    float NHAT = 0.0f;
    float SE = 0.0f;
    int32_t LOWER = 0;
    int32_t UPPER = 0;
};

// What every replicate of a run is evaluated with.
struct ReplicateSetup {
    int32_t IEST = IEST_APPROPRIATE;
    Control io;         // the engine's control block with PRINT as the task card asks
    Title DATLBL = makeTitle("");
};

// What one replicate leaves for the tallies. The tests and the estimators
// leave a result they do not set as it was; a replicate that runs on its
// own cannot see the previous replicate's values, so such results hold the
// "unset" markers below and the tallies, taken in replicate order, put the
// previous values in their place (resolveCarried).
struct ReplicateOutcome {
    int32_t MODSEL = 0;
    std::array<float, 8> TSTPRB{};
    bool estimated = false;  // an estimator ran (not for M(tbh))
    EstimatorResults results;
    float RMT1 = 0.0f;       // M(t+1), the distinct animals caught
};

// A quiet not-a-number with a payload no arithmetic produces.
float unsetReal();
bool isUnset(float value);
// A 32-bit integer no bound takes: bounds are truncated 32-bit reals, which
// near -2^31 are multiples of 128, and an invalid conversion gives -2^31.
inline constexpr int32_t UNSET_INTEGER = -2147483647;

// The model tallied for an estimator code: codes 1..7 their own model,
// 8 (Chao M(t)) M(t), 9 (Chao M(h)) M(h), 10 (Pollock and Otto) M(bh).
int32_t modelIndex(int32_t code);

// One replicate on its own data set: the summary statistics of all
// occasions (into `stats`), then with Appropriate the closure test, model
// selection and the estimator of the model chosen (none for M(tbh)), else
// the estimator of setup.IEST. Listing lines go to `out`; MODSEL is the
// value the generator left.
ReplicateOutcome evaluateReplicate(const ReplicateSetup& setup, const CaptureStore& store, int32_t MODSEL,
                                   Stats& stats, ResultWriter& out);

// The results carried from one replicate to the next, as the shared test
// probabilities and the estimator's result variables would carry them.
struct CarriedResults {
    std::array<float, 8> TSTPRB{};
    EstimatorResults results;
};

// Puts the carried values in place of the outcome's unset results and
// carries the outcome's values on.
void resolveCarried(CarriedResults& carried, ReplicateOutcome& outcome);

// Adds a resolved replicate to the tallies: the test rejections (SIZE),
// then for its model a failure (N-hat = 0), or the estimate, the interval
// (the estimator's bounds with PROFIL, else the log-normal interval around
// M(t+1), above TOL1), whether it holds N (to within TOL2 with Appropriate,
// TOL1 for one estimator), and its length. M(tbh) only counts.
void tallyReplicate(SimulationControl& sc, const Control& io, const ReplicateOutcome& outcome);

}  // namespace ortolan
