#pragma once

#include <filesystem>
#include <vector>

#include "frontend/app/front_end.h"

namespace ortolan::app {

// Below this much free memory the engine may not run; the front end warns
// and carries on.
inline constexpr std::uint64_t LOW_MEMORY_BYTES = 419000;

// The front end from start to end, on the state's console: the screen and
// cursor taken over (and given back on every way out), the attribute set,
// the free-memory warning, the help file, the first deck, the menu bar and
// the status line; then the menu loop, in which Esc from a menu discards a
// half-built read-captures or simulation line and opens the Title menu
// again. Returns how the program ends: its exit status and the message to
// print once the terminal is given back.
ProgramExit run_front_end(FrontEnd& app, bool monochrome, const std::vector<std::filesystem::path>& help_files);

}  // namespace ortolan::app
