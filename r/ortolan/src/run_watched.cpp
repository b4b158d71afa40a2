#include "run_watched.h"

#include <Rcpp.h>

#include <chrono>
#include <csignal>
#include <future>

#include "engine/core/stop_request.h"

namespace ortolan::r {

namespace {

// R_CheckUserInterrupt leaves the function by a jump when the user has
// interrupted; under R_ToplevelExec it only says whether that happened.
void checkInterrupt(void*) { R_CheckUserInterrupt(); }
bool interrupted() { return R_ToplevelExec(checkInterrupt, nullptr) == FALSE; }

}  // namespace

RunInMemory runWatched(const std::function<RunInMemory(const StopRequest*)>& run) {
    StopRequest stop;
    auto running = std::async(std::launch::async, [&] { return run(&stop); });
    while (running.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        if (!stop.requested() && interrupted()) stop.request(SIGINT);
    }
    return running.get();
}

}  // namespace ortolan::r
