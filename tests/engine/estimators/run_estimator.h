#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/control.h"
#include "engine/core/result_writer.h"
#include "engine/estimators/estimator.h"

namespace ortolan::testing {

// What one call of an estimator handed back and printed. The results start
// at values no estimator gives, so that a test can tell which it left
// untouched (77 for the bounds).
struct EstimatorRun {
    float nhat = -9.0f, se = -9.0f;
    int32_t lower = 77, upper = 77;
    std::vector<std::string> lines;
};

// Runs an estimator on a statistics record with the given title, its
// listing kept in memory.
inline EstimatorRun runEstimator(EstimatorRoutine estimator, const Stats& s, std::string_view title,
                                 bool print = true, bool debug = false) {
    Control io;
    io.PRINT = print;
    io.DEBUG = debug;
    MemoryResultWriter out;
    EstimatorContext ctx{s, io, out};
    EstimatorRun r;
    estimator(ctx, makeTitle(title), r.nhat, r.se, r.lower, r.upper);
    r.lines = out.lines();
    return r;
}

}  // namespace ortolan::testing
