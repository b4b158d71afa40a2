#pragma once

#include <atomic>
#include <csignal>
#include <thread>

namespace ortolan {

class StopRequest;

// Turns SIGTERM, SIGINT and SIGHUP into a stop request, so that a stopped
// run still ends through the engine's own early-end path and keeps its
// listing. The constructor blocks the three signals in the calling thread
// (it must run before any other thread starts: every later thread inherits
// the mask) and starts one thread that waits for them and records the first
// in `stop`. A second signal, while the engine has not yet reached a safe
// point (it may be waiting for input that never comes), ends the process at
// once by the signal's default action. A signal that was ignored when the
// program started (nohup, a background job) stays ignored.
class SignalWatch {
public:
    explicit SignalWatch(StopRequest& stop);
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

private:
    void watch();

    StopRequest& stop_;
    sigset_t honoured_;  // the signals that stop the run
    sigset_t watched_;   // those, and SIGTERM to wake the thread
    std::atomic<bool> closing_{false};
    std::thread thread_;
};

}  // namespace ortolan
