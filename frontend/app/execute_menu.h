#pragma once

#include "frontend/app/front_end.h"

namespace ortolan::app {

// The Execute menu: run the engine on the deck, browse the listing of the
// last run, work in a shell for a while, leave the front end.
void exec_exec(FrontEnd& app);
void exec_scan_output(FrontEnd& app);
void exec_shell(FrontEnd& app);
void exec_term(FrontEnd& app);

void exec_exec_help(FrontEnd& app);
void exec_scan_output_help(FrontEnd& app);
void exec_shell_help(FrontEnd& app);
void exec_term_help(FrontEnd& app);

// Closes the task windows still open.
void close_task_windows(FrontEnd& app);

}  // namespace ortolan::app
