#pragma once

// The built engine run as a process of its own, for tests of how a whole
// run ends: its console, its exit status, signals, its files. Each test
// works in a fresh folder of its own.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "support/temp_folder.h"

namespace ortolan::testing {

// What a console stream of the engine is connected to.
enum class Console {
    file,        // a file the test reads afterwards
    closed,      // no file descriptor at all
    brokenPipe,  // a pipe whose reading end is already closed
};

struct EngineOptions {
    std::vector<std::string> args;  // i=..., l=..., ...
    std::vector<std::string> env;   // NAME=VALUE added to the environment
    std::string folder;             // working folder (and where console files go)
    Console out = Console::file;
    Console err = Console::file;
};

class EngineProcess {
public:
    explicit EngineProcess(EngineOptions options);
    ~EngineProcess();  // kills the engine if it still runs
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    pid_t pid() const { return pid_; }
    void signal(int number) const;

    // Waits for the engine to end; its exit status, minus the signal's
    // number when a signal killed it, or nothing when it has not ended
    // within `limit` (it is then killed).
    std::optional<int> wait(std::chrono::seconds limit);

    // Polls `condition` until it holds (true) or `limit` has passed or the
    // engine has ended (false).
    template <class Condition>
    bool waitUntil(Condition condition, std::chrono::seconds limit);
    bool running();

    // Processor time used so far by all its threads, in seconds.
    double cpuSeconds() const;
    // Where its open file descriptors lead (/proc/PID/fd).
    std::vector<std::string> openFiles() const;

    std::string out() const { return readFile(options_.folder + "/engine.stdout"); }
    std::string err() const { return readFile(options_.folder + "/engine.stderr"); }

private:
    void pause() const;

    EngineOptions options_;
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

template <class Condition>
bool EngineProcess::waitUntil(Condition condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        if (!running()) return false;
        pause();
    }
    return condition();
}

}  // namespace ortolan::testing
