/*
 * Turns a recorded signal number into an exception whose reason names the signal. The text is
 * built when check() throws, in the thread that calls it.
 */
#include "engine/core/stop_request.h"

#include <csignal>
#include <string>

namespace ortolan {

void StopRequest::check() const {
    if (requested()) throw Stopped(signal());
}

Stopped::Stopped(int signal) : EarlyEnd("the run was stopped by " + signalName(signal)), signal_(signal) {}

std::string signalName(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "signal " + std::to_string(signal);
    }
}

}  // namespace ortolan
