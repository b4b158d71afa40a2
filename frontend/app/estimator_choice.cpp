/*
 * Adds an estimator's word to a task line, shared by menus that pass their own line, window and
 * flag.
 */
#include "frontend/app/estimator_choice.h"

#include "frontend/app/deck_writer.h"
#include "frontend/app/screen_parts.h"
#include "frontend/window/dialog.h"

namespace ortolan::app {

void choose_estimator(FrontEnd& app, std::string& line, WINDOW* task_window, int& flag, std::string_view word,
                      bool needs_selection) {
    if (needs_selection && app.select_flag == 0) {
        window::display_error(app.console, "Model selection test is needed for using Appropriate estimator");
        return;
    }
    // The flag is set after the append has succeeded, so a word refused for length can be chosen
    // again later.
    if (flag != 0 || !append_to_line(app, line, word)) return;
    flag = 1;
    show_task_line(app, task_window, 7, line);
}

}  // namespace ortolan::app
