#pragma once

#include <string>
#include <string_view>

#include "frontend/app/front_end.h"

namespace ortolan::app {

// Adds an estimator's word to a task line once: its flag records that it
// is on the line. The line is shown in its task window afterwards. The
// Appropriate estimator needs model selection first (needs_selection).
void choose_estimator(FrontEnd& app, std::string& line, WINDOW* task_window, int& flag, std::string_view word,
                      bool needs_selection = false);

}  // namespace ortolan::app
