#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/progress.h"

namespace ortolan {

// Progress as one terminal line updated in place, for a person watching:
//
//     simulate: 1234 of 100000 done, 0:05 elapsed, about 6:40 left
//
// The line appears only once the task has run for `delay` (a short task
// shows nothing), is redrawn at most every `interval` (and when the last
// step is done), is cut to `width` - 1 columns when the width is known
// (width > 0), and is wiped when the task finishes. Each piece of terminal
// text goes to `write`; `now` is the clock.
class ProgressLine final : public Progress {
public:
    using Clock = std::chrono::steady_clock;

    struct Settings {
        Clock::duration delay = std::chrono::seconds(2);
        Clock::duration interval = std::chrono::milliseconds(200);
        int width = 0;
    };

    ProgressLine(std::function<void(std::string_view)> write, std::function<Clock::time_point()> now,
                 Settings settings);

    void start(std::string_view task, int64_t total) override;
    void advance(int64_t done) override;
    void finish() override;

private:
    std::string text(int64_t done, Clock::duration elapsed) const;

    std::function<void(std::string_view)> write_;
    std::function<Clock::time_point()> now_;
    Settings settings_;
    std::string task_;
    int64_t total_ = 0;
    Clock::time_point started_{};
    Clock::time_point drawn_{};
    bool shown_ = false;
};

// A duration as M:SS, or H:MM:SS from an hour on.
std::string clockText(std::chrono::seconds duration);

}  // namespace ortolan
