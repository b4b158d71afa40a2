#include "engine/core/signal_watch.h"

#include <atomic>

#include "engine/core/stop_request.h"

namespace ortolan {

namespace {

constexpr int STOP_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

// The request the handler records a signal in. A handler is called with
// the signal's number only, so the one SignalWatch of the process leaves
// its request here while it lives: the engine's one piece of process-wide
// state, as the signal dispositions it stands for are the process's.
std::atomic<StopRequest*> watchedRequest{nullptr};
static_assert(std::atomic<StopRequest*>::is_always_lock_free, "the handler may only touch lock-free atomics");

extern "C" void recordStopSignal(int signal) {
    StopRequest* stop = watchedRequest.load();
    if (stop != nullptr) stop->request(signal);
    // The next such signal ends the process by the default action.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
}

}  // namespace

SignalWatch::SignalWatch(StopRequest& stop) {
    watchedRequest.store(&stop);
    struct sigaction handler {};
    handler.sa_handler = recordStopSignal;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = SA_RESTART;
    for (int k = 0; k < 3; ++k) {
        const int signal = STOP_SIGNALS[k];
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        installed_[k] = sigaction(signal, &handler, &previous_[k]) == 0;
    }
}

// The run has ended by now: a signal that comes while the watch closes has
// nothing left to stop, and takes its earlier action.
SignalWatch::~SignalWatch() {
    for (int k = 0; k < 3; ++k) {
        if (installed_[k]) sigaction(STOP_SIGNALS[k], &previous_[k], nullptr);
    }
    watchedRequest.store(nullptr);
}

}  // namespace ortolan
