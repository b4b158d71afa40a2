#pragma once

#include <cstdint>
#include <string_view>

namespace ortolan {

// Where a long task reports how far it has come: the simulation, replicate
// by replicate as they are combined. Only the console hears of it; the
// listing, the results document and the report never change because of it.
// Calls come from the task's own thread, in order: start, advance with a
// growing count, finish (also when the task ends early).
class Progress {
public:
    virtual ~Progress() = default;
    // `task` is one word ("simulate"); `total` the number of steps, >= 0.
    virtual void start(std::string_view task, int64_t total) = 0;
    virtual void advance(int64_t done) = 0;
    virtual void finish() = 0;
};

// What the command line asks for: the terminal line while stderr is a
// terminal (Automatic), plain lines whatever stderr is (--progress), or
// nothing (--quiet, which wins over --progress).
enum class ProgressMode { Automatic, Lines, Quiet };

// Reports nothing: the default of every engine, and the choice of --quiet.
class NoProgress final : public Progress {
public:
    void start(std::string_view, int64_t) override {}
    void advance(int64_t) override {}
    void finish() override {}
};

// One task's report, finished at every end of the task, early ends included.
class TaskProgress {
public:
    TaskProgress(Progress& progress, std::string_view task, int64_t total) : progress_(progress) {
        progress_.start(task, total);
    }
    ~TaskProgress() { progress_.finish(); }
    TaskProgress(const TaskProgress&) = delete;
    TaskProgress& operator=(const TaskProgress&) = delete;

    void advance(int64_t done) { progress_.advance(done); }

private:
    Progress& progress_;
};

}  // namespace ortolan
