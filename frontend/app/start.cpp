/*
 * Runs the interactive session from taking over the screen to the exit status. Cursor and
 * attributes are set first because the warning, the screen fill and the menus draw with them; help
 * and the first deck follow, and then the menu loop takes over. That loop never returns, so the
 * session ends through an exception, which becomes the returned ProgramExit.
 */
#include "frontend/app/start.h"

#include <string>

#include "frontend/app/execute_menu.h"
#include "frontend/app/help.h"
#include "frontend/app/menu_tree.h"
#include "frontend/app/screen_parts.h"
#include "frontend/app/set_up.h"
#include "frontend/window/cursor.h"
#include "frontend/window/fatal_error.h"
#include "frontend/window/initial_video.h"
#include "frontend/window/keys.h"
#include "frontend/window/pulldown.h"
#include "frontend/window/video.h"

namespace ortolan::app {

namespace {

void use_attributes(FrontEnd& app, bool monochrome) {
    app.att = monochrome ? monochrome_attributes() : colour_attributes();
    // Dialogs and menus take these three from the console, not from app.att, so a change of
    // app.att has to be copied across again.
    app.console.menu_att = app.att.menu_att;
    app.console.menu_hotkey = app.att.menu_hotkey;
    app.console.menu_highlight = app.att.menu_highlight;
}

void warn_low_memory(FrontEnd& app) {
    const std::uint64_t free = app.system.free_memory();
    // The limit itself still warns: 419000 bytes free shows the message, 419001 does not.
    if (free > LOW_MEMORY_BYTES) return;
    window::Screen& screen = app.console.screen;
    window::printstring(screen, screen.cursor.row, screen.cursor.col,
                        "Memory available with front-end = " + std::to_string(free));
    window::printcenter(screen, 4, 40, "Not enough memory to run front-end and ORTOLAN");
    window::printcenter(screen, 5, 40, "You cannot use front-end, only ORTOLAN as stand-alone");
    window::printcenter(screen, 6, 40, "Press any key to continue");
    window::waitkey(app.console);
}

// Esc from a menu: a read-captures or simulation line still on show is
// given up.
void discard_half_built_lines(FrontEnd& app) {
    if (app.read_window != nullptr) {
        app.read_window = window::close_window(app.console, app.read_window);
        app.task_read.clear();
    }
    if (app.sim_window != nullptr) {
        app.sim_window = window::close_window(app.console, app.sim_window);
        app.task_sim.clear();
    }
}

[[noreturn]] void run_menus(FrontEnd& app) {
    // The console's bar state can keep a pointer to the heading table, so the tree has to live as
    // long as the loop.
    const MenuTree tree(app);
    window::pulldown_bar(app.console, tree.heads(), 1);
    show_status(app, "2ORTOLAN, version 1.0. Use arrow keys to navigate or F1 for help");
    const window::Action overall_help = [&app] { help_all(app); };
    for (;;) {
        if (window::pulldown(app.console, tree.heads(), 1, window::alt_key('I'), overall_help) == 0)
            discard_half_built_lines(app);
    }
}

}  // namespace

ProgramExit run_front_end(FrontEnd& app, bool monochrome, const std::vector<std::filesystem::path>& help_files) {
    window::Screen& screen = app.console.screen;
    try {
        window::printone(screen, screen.cursor.row, screen.cursor.col, ' ');
        window::setcursor(screen, 6, 7);
        // Held inside the try block, so it is destroyed during unwinding, before either handler
        // builds the result.
        const window::InitialVideo initial = window::save_initial_video(app.console);
        use_attributes(app, monochrome);
        warn_low_memory(app);
        window::fillscreen(screen, 1, 1, window::SCREEN_ROWS, window::SCREEN_COLS, ' ', app.att.gen_att);
        read_help_file(app, help_files);
        set_up(app);
        run_menus(app);
    } catch (const ProgramExit& end) {
        return end;
    } catch (const window::FatalError& fatal) {
        return ProgramExit{fatal.status(), fatal.what()};
    }
}

}  // namespace ortolan::app
