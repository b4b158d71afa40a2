#pragma once

#include <optional>
#include <string>

#include "engine/results/task_results.h"

namespace ortolan {

struct Engine;

// Runs an opened deck to its end: the main loop over the deck with the task
// routines, then the end sequence. Returns the reason when a task had to end
// the run early; the results gathered until then are in the listing.
std::optional<std::string> runDeck(Engine& engine);
// The same, keeping each task's result value in `results` by the task's
// index in engine.journal.
std::optional<std::string> runDeck(Engine& engine, RunResults& results);

}  // namespace ortolan
