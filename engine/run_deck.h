#pragma once

#include <optional>
#include <string>

#include "engine/results/task_results.h"

namespace ortolan {

struct CaptureRows;
struct Engine;
struct SimulationSettings;

// How a run ended: normally, or early with the reason, and the signal that
// stopped it when one did.
struct RunEnd {
    std::optional<std::string> reason;  // none at a normal end
    int signal = 0;

    // 0 at a normal end, 128 + the signal's number when a signal stopped
    // the run, 1 at any other early end.
    int status() const { return !reason ? 0 : signal != 0 ? 128 + signal : 1; }
};

// Runs an opened deck to its end: the main loop over the deck with the task
// routines, then the end sequence. When the run has to end early (a task
// could not go on, a signal stopped it) the results gathered until then are
// moved into the listing and the end says why.
RunEnd runDeck(Engine& engine);
// The same, keeping each task's result value in `results` by the task's
// index in engine.journal.
RunEnd runDeck(Engine& engine, RunResults& results);
// The same, with the captures of every read-captures task card taken from
// rows held in memory instead of the card's source (a request run in
// memory, analysis_request.h).
RunEnd runDeck(Engine& engine, RunResults& results, const CaptureRows* rows);
// The same, the simulate tasks run as `simulation` says (a shard run, a
// merge, the replicates table); its workers, when 0, are the engine's.
RunEnd runDeck(Engine& engine, RunResults& results, const CaptureRows* rows, const SimulationSettings& simulation);

}  // namespace ortolan
