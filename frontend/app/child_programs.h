#pragma once

#include <string>
#include <vector>

#include "frontend/app/front_end.h"
#include "frontend/app/system.h"

namespace ortolan::app {

// Hands the terminal to a child program and takes it back afterwards,
// redrawn, whatever happened: run is called in between.
template <typename Run>
auto with_terminal_handed_over(FrontEnd& app, Run run) {
    app.console.terminal.suspend();
    struct Resume {
        FrontEnd& app;
        ~Resume() { app.console.terminal.resume(); }
    } resume{app};
    return run();
}

// Runs the first command that can be started, the terminal handed over.
bool run_child(FrontEnd& app, const std::vector<Command>& commands);

// Shows a file in the listing viewer, the screen kept meanwhile; a viewer
// that cannot be started is reported once the screen is back.
void view_file(FrontEnd& app, const std::string& file);

}  // namespace ortolan::app
