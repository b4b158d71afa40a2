/*
 * Runs outside programs with the terminal handed over to them; view_file also saves the whole
 * screen first and puts it back afterwards.
 */
#include "frontend/app/child_programs.h"

#include "frontend/app/programs.h"
#include "frontend/window/dialog.h"
#include "frontend/window/video.h"

namespace ortolan::app {

bool run_child(FrontEnd& app, const std::vector<Command>& commands) {
    return with_terminal_handed_over(app, [&] { return app.system.run(commands, app.work_dir); });
}

void view_file(FrontEnd& app, const std::string& file) {
    window::Screen& screen = app.console.screen;
    const std::vector<window::Cell> saved = window::savescreen(screen, 1, 1, window::SCREEN_ROWS, window::SCREEN_COLS);
    const bool started = run_child(app, viewer_commands(app.system.environment("PAGER"), file));
    // Restored before any error is shown, since putting the saved cells back would overwrite a
    // message already on the screen.
    window::restorescreen(screen, 1, 1, window::SCREEN_ROWS, window::SCREEN_COLS, saved);
    if (!started) window::display_error(app.console, "Could not find LIST.COM");
}

}  // namespace ortolan::app
