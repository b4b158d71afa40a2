#pragma once

#include <cstdio>
#include <memory>

#include "engine/core/progress.h"

namespace ortolan {

// The progress report of a run on the console stream `to` (stderr): plain
// lines for ProgressMode::Lines; for Automatic the terminal line when `to`
// is a terminal (as wide as the terminal), else nothing; nothing for Quiet.
// A write that fails is let go: progress never ends a run.
std::unique_ptr<Progress> consoleProgress(ProgressMode mode, std::FILE* to);

}  // namespace ortolan
