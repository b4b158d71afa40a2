#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/progress.h"

namespace ortolan {

// Progress as plain lines that another program can read (--progress):
//
//     progress TASK DONE TOTAL
//
// one when the task starts (DONE 0), then one each time DONE reaches a
// further whole percent of TOTAL, the last with DONE = TOTAL; so a task
// writes at most 102 lines however long it is. A task that ends early
// writes no last line. Each line goes to `write` whole, newline included.
class ProgressLines final : public Progress {
public:
    explicit ProgressLines(std::function<void(std::string_view)> write) : write_(std::move(write)) {}

    void start(std::string_view task, int64_t total) override;
    void advance(int64_t done) override;
    void finish() override {}

private:
    void line(int64_t done);

    std::function<void(std::string_view)> write_;
    std::string task_;
    int64_t total_ = 0;
    int64_t percent_ = -1;  // whole percent of the last line written
};

}  // namespace ortolan
