#pragma once

#include <atomic>

#include "engine/core/control.h"
#include "engine/core/early_end.h"

namespace ortolan {

// A request to end the run early, made from outside the engine's thread:
// the signal watch records SIGTERM, SIGINT or SIGHUP here. The engine looks
// at it at safe points (between cards and tasks, between replications, in
// the loops that can run long) and ends the run there through the one
// early-end path, so that the listing keeps everything finished.
class StopRequest {
public:
    // The first request wins.
    void request(int signal) noexcept {
        int none = 0;
        signal_.compare_exchange_strong(none, signal);
    }
    bool requested() const noexcept { return signal_.load(std::memory_order_relaxed) != 0; }
    int signal() const noexcept { return signal_.load(); }
    // Throws Stopped when a stop was requested.
    void check() const;

private:
    std::atomic<int> signal_{0};
};

// The early end a stop request causes; the reason names the signal.
class Stopped : public EarlyEnd {
public:
    explicit Stopped(int signal);
    int signal() const noexcept { return signal_; }

private:
    int signal_;
};

// The name of SIGTERM, SIGINT or SIGHUP ("SIGTERM"), else "signal N".
std::string signalName(int signal);

// A safe point: throws Stopped when the run's stop request is set.
inline void checkStop(const Control& io) {
    if (io.stop != nullptr) io.stop->check();
}

}  // namespace ortolan
