/*
 * Picks the Progress implementation for a console stream and gives it a function that writes
 * there. The returned object keeps using the stream, which must stay open as long as it does.
 */
#include "engine/core/progress_console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "engine/core/progress_line.h"
#include "engine/core/progress_lines.h"

namespace ortolan {

namespace {

int terminalWidth(int fd) {
    winsize size{};
    // 0 stands for an unknown width, with which ProgressLine does not cut its line.
    return ioctl(fd, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

}  // namespace

std::unique_ptr<Progress> consoleProgress(ProgressMode mode, std::FILE* to) {
    auto write = [to](std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), to);
        // Flushed each time so that a piece of text without a newline shows at once.
        std::fflush(to);
    };
    switch (mode) {
        case ProgressMode::Quiet: return std::make_unique<NoProgress>();
        case ProgressMode::Lines: return std::make_unique<ProgressLines>(write);
        case ProgressMode::Automatic: break;
    }
    const int fd = fileno(to);
    if (fd < 0 || isatty(fd) == 0) return std::make_unique<NoProgress>();
    ProgressLine::Settings settings;
    // The width is taken once, so later resizing of the terminal is not followed.
    settings.width = terminalWidth(fd);
    return std::make_unique<ProgressLine>(
        write, [] { return ProgressLine::Clock::now(); }, settings);
}

}  // namespace ortolan
