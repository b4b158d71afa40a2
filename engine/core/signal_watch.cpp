#include "engine/core/signal_watch.h"

#include <pthread.h>

#include "engine/core/stop_request.h"

namespace ortolan {

namespace {

constexpr int STOP_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

SignalWatch::SignalWatch(StopRequest& stop) : stop_(stop) {
    sigemptyset(&honoured_);
    for (int signal : STOP_SIGNALS) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaddset(&honoured_, signal);
    }
    // SIGTERM is waited for even when ignored: it wakes the watching thread.
    watched_ = honoured_;
    sigaddset(&watched_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &watched_, nullptr);
    thread_ = std::thread([this] { watch(); });
}

// The run has ended by now: a signal that comes while the watch closes
// has nothing left to stop.
SignalWatch::~SignalWatch() {
    closing_ = true;
    pthread_kill(thread_.native_handle(), SIGTERM);
    thread_.join();
}

void SignalWatch::watch() {
    for (;;) {
        const int signal = sigwaitinfo(&watched_, nullptr);
        if (closing_) return;
        if (signal < 0) continue;  // EINTR
        if (sigismember(&honoured_, signal) != 1) continue;
        if (!stop_.requested()) {
            stop_.request(signal);
            continue;
        }
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        std::signal(signal, SIG_DFL);
        pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
        raise(signal);
    }
}

}  // namespace ortolan
