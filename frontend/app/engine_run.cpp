/*
 * Runs the engine as a child process and sorts its console output line by line. A well-formed
 * progress line rewrites the wait message; any other line goes into a short rolling list returned
 * in EngineRun. Showing that list is a separate call, so the caller can restore its screen in
 * between.
 */
#include "frontend/app/engine_run.h"

#include <sstream>

#include "frontend/app/screen_parts.h"
#include "frontend/window/dialog.h"
#include "frontend/window/keys.h"

namespace ortolan::app {

namespace {

// The widest text line a dialog centred on column 40 can hold.
constexpr std::size_t DIALOG_TEXT_COLUMNS = 74;

// A console line as the screen can show it: printable ASCII, cut to fit.
std::string shown_line(std::string_view line) {
    std::string text(line.substr(0, DIALOG_TEXT_COLUMNS));
    // A byte outside ASCII is negative or above 126, depending on whether char is signed, so one
    // of the tests catches it.
    for (char& ch : text)
        if (ch < 32 || ch > 126) ch = '?';
    return text;
}

}  // namespace

std::optional<Progress> progress_line(std::string_view line) {
    std::istringstream words{std::string(line)};
    std::string first;
    Progress progress;
    std::string extra;
    // Anything but one task word and two numbers counts as ordinary output: "progress fit 3 10"
    // parses, "progress fit 3" and "progress fit 3 10 x" do not.
    if (!(words >> first) || first != "progress" || !(words >> progress.task >> progress.done >> progress.total) ||
        (words >> extra))
        return std::nullopt;
    return progress;
}

std::string wait_status(std::string_view listing, const std::optional<Progress>& progress) {
    const std::string creating = "Program ORTOLAN creating " + std::string(listing);
    const std::string wait = ", wait for menu to return";
    if (!progress) return creating + wait;
    const std::string done =
        progress->task + " " + std::to_string(progress->done) + "/" + std::to_string(progress->total);
    const std::string full = creating + " (" + done + ")" + wait;
    // The fixed text takes 50 columns and the bracketing 3, leaving 27: with "estimate 12/50"
    // (14), a listing name of up to 13 still fits.
    return full.size() <= 80 ? full : "ORTOLAN: " + done + wait;
}

EngineRun run_engine(FrontEnd& app, const std::vector<Command>& commands) {
    EngineRun run;
    ChildWatch watch;
    watch.line = [&](std::string_view line) {
        if (const std::optional<Progress> progress = progress_line(line)) {
            show_alert(app, wait_status(app.fname_out, progress));
        } else {
            // Only the last lines are shown: a child that writes without end
            // cannot make the front end keep it all.
            if (run.lines.size() == CONSOLE_LINES_SHOWN) run.lines.erase(run.lines.begin());
            run.lines.emplace_back(line);
        }
    };
    watch.interrupt = [&app] {
        bool interrupt = false;
        // Reads on until 0 so that typed keys do not pile up; a Ctrl+C once seen stays noted
        // whatever follows it.
        for (int key; (key = app.console.terminal.poll_key()) != 0;)
            interrupt = interrupt || key == window::keys::ctrl_c;
        return interrupt;
    };
    run.started = app.system.run_collecting(commands, app.work_dir, watch);
    return run;
}

void show_console_lines(FrontEnd& app, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    std::vector<std::string> shown;
    // Compared before subtracting because sizes are unsigned; 15 lines would start at index 3.
    const std::size_t first = lines.size() > CONSOLE_LINES_SHOWN ? lines.size() - CONSOLE_LINES_SHOWN : 0;
    for (std::size_t i = first; i < lines.size(); ++i) shown.push_back(shown_line(lines[i]));
    window::dialog_menu(app.console, 13, 40, window::ok_button(), shown);
}

}  // namespace ortolan::app
