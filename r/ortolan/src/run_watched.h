#pragma once

#include <chrono>
#include <csignal>
#include <future>

#include "engine/core/stop_request.h"

namespace ortolan::r {

// Whether the user has interrupted R (Ctrl+C, Esc in a console window);
// on R's thread only.
bool interrupted();

// Runs `run` (given the stop request to honour) on a thread of its own
// while R's thread watches for an interrupt and turns it into the engine's
// stop request, as SIGINT stops the program: the run then ends early at
// the engine's next safe point. Nothing of R is touched off R's thread;
// an exception of the run is thrown here. For work that can run long: the
// thread costs far more than a short analysis.
template <typename Run>
auto runWatched(Run&& run) {
    StopRequest stop;
    auto running = std::async(std::launch::async, [&] { return run(&stop); });
    while (running.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        if (!stop.requested() && interrupted()) stop.request(SIGINT);
    }
    return running.get();
}

}  // namespace ortolan::r
