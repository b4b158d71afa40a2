#pragma once

#include <functional>

#include "engine/run_in_memory.h"

namespace ortolan::r {

// Runs `run` (a deck or a request run in memory, given the stop request to
// honour) on a thread of its own while R's thread watches for an interrupt
// (Ctrl+C, Esc in a console window) and turns it into the engine's stop
// request, as SIGINT stops the program: the run then ends early at the
// engine's next safe point, its listing kept. Nothing of R is touched off
// R's thread; an exception of the run is thrown here.
RunInMemory runWatched(const std::function<RunInMemory(const StopRequest*)>& run);

}  // namespace ortolan::r
