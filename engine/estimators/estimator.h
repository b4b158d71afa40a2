#pragma once

#include <cstdint>

#include "engine/core/control.h"
#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/data/stats.h"

namespace ortolan {

// What an estimator sees: the statistics it reads, the control block (PRINT,
// DEBUG, TOL1, TOL2) and the stream its listing lines go to. Estimators run
// side by side in the simulation, so they reach nothing else.
struct EstimatorContext {
    const Stats& stats;
    const Control& io;
    ResultWriter& out;
};

// The contract every estimator shares: the title printed under its heading,
// and four results. N-hat is a whole number held in a real; 0 means "no
// estimate". The bounds receive the interval the estimator returns.
using EstimatorRoutine = void (*)(EstimatorContext& ctx, const Title& title, float& NHAT, float& SE,
                                  int32_t& LOWER, int32_t& UPPER);

}  // namespace ortolan
