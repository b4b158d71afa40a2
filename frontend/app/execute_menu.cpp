#include "frontend/app/execute_menu.h"

#include <vector>

#include "frontend/app/child_programs.h"
#include "frontend/app/engine_run.h"
#include "frontend/app/help.h"
#include "frontend/app/programs.h"
#include "frontend/app/screen_parts.h"
#include "frontend/app/set_up.h"
#include "frontend/window/cursor.h"
#include "frontend/window/dialog.h"
#include "frontend/window/video.h"

namespace ortolan::app {

namespace {

// The whole screen, kept while a child has the terminal.
class SavedScreen {
public:
    explicit SavedScreen(FrontEnd& app)
        : app_(app), cells_(window::savescreen(app.console.screen, 1, 1, window::SCREEN_ROWS, window::SCREEN_COLS)) {}
    void restore() {
        window::restorescreen(app_.console.screen, 1, 1, window::SCREEN_ROWS, window::SCREEN_COLS, cells_);
    }

private:
    FrontEnd& app_;
    std::vector<window::Cell> cells_;
};

}  // namespace

void close_task_windows(FrontEnd& app) {
    for (WINDOW** w : {&app.read_window, &app.est_window, &app.dens_window, &app.sim_window, &app.models_window})
        *w = window::close_window(app.console, *w);
}

// The deck goes to the engine only when it asks for a result: tests alone
// give none. The screen stays while the engine runs; afterwards a new deck
// starts under the next free name, and what the engine wrote on its
// console is shown.
void exec_exec(FrontEnd& app) {
    if (app.pop_flag == 0 && app.est_popn_flag == 0 && app.est_dens_flag == 0 && app.sim_do_flag == 0 &&
        app.est_models_flag == 0) {
        window::display_error(app.console, "Specify READ POPN, POPN ESTIMATE, DENS ESTIMATE, MODELS, or SIMULATE");
        return;
    }
    const bool verbose = window::yes_no_cancel(app.console, "Do you want a glossary of terms in output file?") == 'Y';
    show_alert(app, wait_status(app.fname_out, std::nullopt));

    // The task windows lie over the output window; they go first.
    close_task_windows(app);
    app.outfile.close();
    app.out_window = window::close_window(app.console, app.out_window);
    SavedScreen saved(app);

    std::vector<std::string> arguments = {app.file_in, app.file_out};
    if (verbose) arguments.emplace_back("verbose");
    // Progress as plain lines, which update the wait message on row 25.
    arguments.emplace_back("--progress");
    const EngineRun run = run_engine(app, engine_commands(app.system.program_dir(), INSTALLED_BIN_DIR, arguments));
    if (!run.started) {
        show_alert(app, "Unable to spawn process, press any key");
        window::waitkey(app.console);
        throw ProgramExit{0, {}};
    }

    saved.restore();
    window::Screen& screen = app.console.screen;
    window::fillscreen(screen, 25, 1, 25, window::SCREEN_COLS, ' ', app.att.status_att);
    window::fillscreen(screen, 2, 1, 12, 45, ' ', app.att.gen_att);
    app.fname_out_old = app.fname_out;
    set_up(app);
    app.out_row = 13;
    window::fillscreen(screen, 14, 2, 23, 79, ' ', app.att.out_att);
    window::printcenter(screen, 25, 40, "ORTOLAN front-end, version 1.0. Press ALT+highlighted letter or F1 for help");
    window::printstring(screen, 13, 20, app.fname);
    show_console_lines(app, run.lines);
}

void exec_scan_output(FrontEnd& app) {
    if (app.fname_out_old.empty()) {
        WINDOW* w = open_error_window(app, 5, 22, 7, 65);
        window::printstring(app.console.screen, 6, 23, "Output not yet generated, press any key");
        window::waitkey(app.console);
        window::close_window(app.console, w);
        return;
    }
    view_file(app, app.fname_out_old);
}

void exec_shell(FrontEnd& app) {
    SavedScreen saved(app);
    window::cursoron(app.console.screen);
    const bool started = with_terminal_handed_over(app, [&app] {
        app.system.run(clear_commands(), app.work_dir);
        app.system.print("Type exit to return to 2ortolan\n");
        return app.system.run(shell_commands(app.system.environment("SHELL")), app.work_dir);
    });
    window::cursoroff(app.console.screen);
    saved.restore();
    if (!started) window::display_error(app.console, "Unable to spawn process, press any key");
}

// The deck keeps what was written so far.
void exec_term(FrontEnd& app) {
    app.outfile.close();
    app.helpfile.close();
    window::cursoron(app.console.screen);
    throw ProgramExit{0, {}};
}

void exec_exec_help(FrontEnd& app) { print_help(app, "XX"); }
void exec_scan_output_help(FrontEnd& app) { print_help(app, "XB"); }
void exec_shell_help(FrontEnd& app) { print_help(app, "XS"); }
void exec_term_help(FrontEnd& app) { print_help(app, "XT"); }

}  // namespace ortolan::app
