#pragma once

#include <array>
#include <cstdint>

#include "engine/core/control.h"
#include "engine/core/result_writer.h"
#include "engine/data/capture_store.h"
#include "engine/data/stats.h"

namespace ortolan {

struct Engine;

// What model selection and the closure test see: the statistics record and
// the capture histories they read, the control block (PRINT, DEBUG, TOL1,
// TOL2), the stream their listing lines go to, and the two results they
// leave: the chosen model and the test probabilities (element 0 the closure
// test, 1..7 the seven model-selection tests). The simulation builds one per
// replicate, so that replicates run side by side share nothing.
struct HypothesisContext {
    const Stats& stats;
    const CaptureStore& captures;
    const Control& io;
    ResultWriter& out;
    int32_t& MODSEL;
    std::array<float, 8>& TSTPRB;
};

// The context of the engine's own data and result stream.
HypothesisContext hypothesisContext(Engine& engine);

}  // namespace ortolan
