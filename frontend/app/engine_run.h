#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/app/front_end.h"
#include "frontend/app/system.h"

namespace ortolan::app {

// At most this many of the engine's console lines are kept and shown.
inline constexpr std::size_t CONSOLE_LINES_SHOWN = 12;

// What the engine wrote on its console during a run.
struct EngineRun {
    bool started = false;
    std::vector<std::string> lines;  // the last ones, progress lines apart
};

// A progress line of the engine: "progress TASK DONE TOTAL".
struct Progress {
    std::string task;
    long done = 0;
    long total = 0;
};
std::optional<Progress> progress_line(std::string_view line);

// Row 25 while the engine writes the listing: the wait message, with the
// progress in it when it fits.
std::string wait_status(std::string_view listing, const std::optional<Progress>& progress);

// Runs the engine with the front end's screen kept (the engine needs no
// terminal): a progress line updates the wait message on row 25;
// the other lines the engine writes are collected. Ctrl+C typed meanwhile
// interrupts the engine only; other keys typed meanwhile are dropped.
EngineRun run_engine(FrontEnd& app, const std::vector<Command>& commands);

// Shows the lines the engine wrote in a message with "OK" (the last
// CONSOLE_LINES_SHOWN of them, each cut to the dialog's width); nothing
// when there are none.
void show_console_lines(FrontEnd& app, const std::vector<std::string>& lines);

}  // namespace ortolan::app
