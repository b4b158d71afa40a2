/*
 * Keeps a single terminal line up to date while a task runs. start() notes the time, advance()
 * decides by the clock whether to redraw, text() composes the line, and finish() wipes it. The
 * flag shown_ ties them together: it records whether there is a line on the screen to wipe.
 */
#include "engine/core/progress_line.h"

#include <cstdio>

namespace ortolan {

namespace {

// Carriage return to column 1; erase to the end of the line.
constexpr std::string_view TO_LINE_START = "\r";
constexpr std::string_view ERASE_REST = "\x1b[K";

}  // namespace

std::string clockText(std::chrono::seconds duration) {
    const long long total = duration.count() < 0 ? 0 : duration.count();
    char text[32];
    // 3725 seconds give "1:02:05" and 400 seconds give "6:40".
    if (total >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
    }
    return text;
}

ProgressLine::ProgressLine(std::function<void(std::string_view)> write, std::function<Clock::time_point()> now,
                           Settings settings)
    : write_(std::move(write)), now_(std::move(now)), settings_(settings) {}

void ProgressLine::start(std::string_view task, int64_t total) {
    task_ = task;
    total_ = total;
    started_ = now_();
    shown_ = false;
}

void ProgressLine::advance(int64_t done) {
    const Clock::time_point now = now_();
    if (now - started_ < settings_.delay) return;
    // The first drawing does not wait for the interval, and neither does the last step; without
    // that exception the line could stay at an older count.
    if (shown_ && now - drawn_ < settings_.interval && done < total_) return;
    std::string line(TO_LINE_START);
    line += text(done, now - started_);
    // A new line may be shorter than the one it covers, so the rest of the old one is erased.
    line += ERASE_REST;
    write_(line);
    drawn_ = now;
    shown_ = true;
}

void ProgressLine::finish() {
    // A task that ended within the delay drew nothing, so nothing is sent to the terminal for it.
    if (!shown_) return;
    write_(std::string(TO_LINE_START) + std::string(ERASE_REST));
    shown_ = false;
}

// The time left is the time per step so far times the steps still to do.
std::string ProgressLine::text(int64_t done, Clock::duration elapsed) const {
    using std::chrono::duration_cast;
    using std::chrono::seconds;
    std::string line = task_ + ": " + std::to_string(done) + " of " + std::to_string(total_) + " done, " +
                       clockText(duration_cast<seconds>(elapsed)) + " elapsed";
    // With no step done there is no rate to reckon from, and the division below would be by zero.
    if (done > 0 && done < total_) {
        // For 1234 of 100000 steps in 5 seconds this is 5 * 98766 / 1234, about 400 seconds, shown
        // as "6:40".
        const double left = std::chrono::duration<double>(elapsed).count() * static_cast<double>(total_ - done) /
                            static_cast<double>(done);
        line += ", about " + clockText(seconds(static_cast<long long>(left + 0.5))) + " left";
    }
    // The last column stays free so that the terminal does not wrap; a carriage return would then
    // reach only the lower of two rows.
    if (settings_.width > 1 && line.size() > static_cast<size_t>(settings_.width - 1)) {
        line.resize(static_cast<size_t>(settings_.width - 1));
    }
    return line;
}

}  // namespace ortolan
