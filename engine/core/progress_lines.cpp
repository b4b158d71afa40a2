/*
 * Writes a progress line when the whole percent rises above that of the last line written, which
 * percent_ remembers between calls.
 */
#include "engine/core/progress_lines.h"

namespace ortolan {

namespace {

// 100 * done / total, truncated; done <= total.
int64_t wholePercent(int64_t done, int64_t total) {
    // A task of no steps counts as complete at once.
    return total > 0 ? (done / total) * 100 + (done % total) * 100 / total : 100;
}

}  // namespace

void ProgressLines::start(std::string_view task, int64_t total) {
    task_ = task;
    total_ = total;
    // This also sets percent_ back, so a second task reports from its own beginning.
    line(0);
}

void ProgressLines::advance(int64_t done) {
    if (done <= 0 || done > total_) return;
    // Of 1000 steps, step 10 writes a line and steps 11 to 19 do not.
    if (wholePercent(done, total_) > percent_) line(done);
}

void ProgressLines::line(int64_t done) {
    percent_ = wholePercent(done, total_);
    write_("progress " + task_ + " " + std::to_string(done) + " " + std::to_string(total_) + "\n");
}

}  // namespace ortolan
