#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/control.h"
#include "engine/core/result_writer.h"
#include "engine/estimators/estimator.h"

namespace ortolan::testing {

// What one call of an estimator found, printed, and handed on to a caller
// by the carry-over rule. The held results start at values no estimator
// gives, so that a test can tell which the estimate left untouched (77 for
// the bounds).
struct EstimatorRun {
    float nhat = -9.0f, se = -9.0f;
    int32_t lower = 77, upper = 77;
    std::vector<std::string> lines;
    std::optional<Estimate> estimate;
};

// Runs an estimator on a statistics record with the given title, its
// listing kept in memory.
inline EstimatorRun runEstimator(EstimatorRoutine estimator, const Stats& s, std::string_view title, bool print = true,
                                 bool debug = false) {
    Control io;
    io.PRINT = print;
    io.DEBUG = debug;
    MemoryResultWriter out;
    EstimatorContext ctx{s, io, out};
    EstimatorRun r;
    r.estimate = estimator(ctx, makeTitle(title));
    const HeldResults held = carryOver({r.nhat, r.se, r.lower, r.upper}, *r.estimate);
    r.nhat = held.NHAT;
    r.se = held.SE;
    r.lower = held.LOWER;
    r.upper = held.UPPER;
    r.lines = out.lines();
    return r;
}

}  // namespace ortolan::testing
