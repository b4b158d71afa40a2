// 2ortolan: the menu front end that builds a deck, runs the engine on it
// and shows the listing. One optional argument beginning with B or b asks
// for the monochrome attributes.
#include <cstdio>
#include <iostream>

#include "frontend/app/attribute_sets.h"
#include "frontend/app/front_end.h"
#include "frontend/app/posix_system.h"
#include "frontend/app/programs.h"
#include "frontend/app/start.h"
#include "frontend/window/console.h"
#include "frontend/window/fatal_error.h"
#include "frontend/window/screen.h"
#include "frontend/window/terminal_backend.h"
#include "frontend/window/window.h"

int main(int argc, char** argv) {
    using namespace ortolan;
    const bool monochrome = app::monochrome_requested(argc, argv);
    app::ProgramExit end;
    try {
        window::Screen screen;
        app::PosixSystem system;
        // The terminal is given back before any message is printed.
        window::TerminalBackend terminal(screen, monochrome);
        window::WindowStack windows;
        window::Console console(screen, terminal, windows);
        app::FrontEnd front_end(console, system);
        end = app::run_front_end(front_end, monochrome, app::help_file_candidates(system.program_dir()));
    } catch (const window::FatalError& fatal) {
        end = app::ProgramExit{fatal.status(), fatal.what()};
    }
    if (!end.message.empty()) std::cout << end.message << '\n';
    return end.status;
}
