#pragma once

#include "engine/core/control.h"
#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// What an estimator sees: the statistics it reads, the control block (PRINT,
// DEBUG, TOL1, TOL2) and the stream its listing lines go to. Estimators run
// side by side in the simulation, so they reach nothing else.
struct EstimatorContext {
    const Stats& stats;
    const Control& io;
    ResultWriter& out;
    // Whether the likelihood estimators trace their profile curve into the
    // Estimate (the simulation, which keeps no curve, turns it off).
    bool profileCurves = true;
};

// The contract every estimator shares: it works on the statistics of the
// context, prints its listing block while PRINT is true (the title under
// its heading) and returns what it found.
using EstimatorRoutine = Estimate (*)(EstimatorContext& ctx, const Title& title);

}  // namespace ortolan
