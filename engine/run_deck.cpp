#include "engine/run_deck.h"

#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/copy.h"
#include "engine/core/early_end.h"
#include "engine/core/engine_run.h"
#include "engine/core/stop_request.h"
#include "engine/data/capture_rows.h"
#include "engine/data/engine.h"
#include "engine/data/readri.h"
#include "engine/density/denest.h"
#include "engine/density/readd.h"
#include "engine/estimators/popest.h"
#include "engine/estimators/readp.h"
#include "engine/hypothesis/closur.h"
#include "engine/hypothesis/htest.h"
#include "engine/hypothesis/udt.h"
#include "engine/models/likelihood_models_task.h"
#include "engine/simulation/simult.h"
#include "engine/spatial/spatial_task.h"

namespace ortolan {

namespace {

// Keeps a task's result value, when it has one, as the result of the task
// the journal has open.
template <class Value>
void keep(Engine& e, RunResults& results, std::optional<Value> value) {
    if (value) results.set(e.journal.currentTask(), std::move(*value));
}

// The task routines in the order in which task cards are matched. The
// spatial task comes before the names that hold "density", so that its card
// is never taken for theirs ("task spatial density estimate ...", a file
// named 'read density.csv').
std::vector<TaskRoutine> dispatchTable(Engine& e, RunResults& r, const CaptureRows* rows,
                                       const SimulationSettings* simulation) {
    return {
        {"read captures", [&e, &r, rows] { keep(e, r, rows != nullptr ? readCaptureRows(e, *rows) : READRI(e)); }},
        {"spatial density", [&e, &r] { keep(e, r, spatialDensityTask(e)); }},
        {"read density", [&e, &r] { keep(e, r, READD(e)); }},
        {"read population", [&e, &r] { keep(e, r, READP(e)); }},
        {"density estimate", [&e, &r] { keep(e, r, DENEST(e)); }},
        {"simulate", [&e, &r, simulation] { keep(e, r, simulation != nullptr ? SIMULT(e, *simulation) : SIMULT(e)); }},
        {"population estimate", [&e, &r] { keep(e, r, POPEST(e)); }},
        {"uniform density test", [&e, &r] { keep(e, r, UDT(e)); }},
        {"model selection", [&e, &r] { keep(e, r, HTEST(e)); }},
        {"closure test", [&e, &r] { keep(e, r, CLOSUR(e)); }},
        {"likelihood models", [&e, &r] { keep(e, r, likelihoodModelsTask(e)); }},
    };
}

RunEnd runDeckWith(Engine& engine, RunResults& results, const CaptureRows* rows, const SimulationSettings* simulation) {
    RunEnd end;
    try {
        const auto tasks = dispatchTable(engine, results, rows, simulation);
        runMainLoop(engine, tasks);
        endRun(engine);
        return end;
    } catch (const Stopped& stopped) {
        end = {stopped.what(), stopped.signal()};
    } catch (const EarlyEnd& early) {
        end.reason = early.what();
    } catch (const std::bad_alloc&) {
        end.reason = "the engine ran out of memory";
    }
    try {
        COPY(engine);
    } catch (const EarlyEnd&) {
        // The results could not be moved; the listing keeps what it has.
    }
    return end;
}

}  // namespace

RunEnd runDeck(Engine& engine) {
    RunResults results;
    return runDeck(engine, results);
}

RunEnd runDeck(Engine& engine, RunResults& results) { return runDeck(engine, results, nullptr); }

RunEnd runDeck(Engine& engine, RunResults& results, const CaptureRows* rows) {
    return runDeckWith(engine, results, rows, nullptr);
}

RunEnd runDeck(Engine& engine, RunResults& results, const CaptureRows* rows, const SimulationSettings& simulation) {
    SimulationSettings settings = simulation;
    if (settings.workers < 1) settings.workers = engine.workers;
    return runDeckWith(engine, results, rows, &settings);
}

}  // namespace ortolan
