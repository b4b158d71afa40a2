#pragma once

#include <csignal>

namespace ortolan {

class StopRequest;

// Turns SIGTERM, SIGINT and SIGHUP into a stop request, so that a stopped
// run still ends through the engine's own early-end path and keeps its
// listing. While a SignalWatch lives, a handler of these signals records
// the first in `stop` (the engine looks at it at its safe points); the
// handler then gives the signal back its default action, so that a second
// signal, while the engine has not yet reached a safe point (it may be
// waiting for input that never comes), ends the process at once. A signal
// that was ignored when the program started (nohup, a background job) stays
// ignored. Interrupted system calls are restarted. One SignalWatch at a
// time: signals go to the process, not to an object.
class SignalWatch {
public:
    explicit SignalWatch(StopRequest& stop);
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

private:
    struct sigaction previous_[3];
    bool installed_[3] = {false, false, false};
};

}  // namespace ortolan
