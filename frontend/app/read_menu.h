#pragma once

#include "frontend/app/front_end.h"

namespace ortolan::app {

// The Read menu: the words of the task read captures card (occasions,
// captures per line, summary, input type), the task read population
// dialogs, and Undo of the task line being built.
void read_occ(FrontEnd& app);
void read_cap(FrontEnd& app);
void read_sum(FrontEnd& app);
void read_type(FrontEnd& app);
void read_undo(FrontEnd& app);

void read_occ_help(FrontEnd& app);
void read_cap_help(FrontEnd& app);
void read_sum_help(FrontEnd& app);
void read_type_help(FrontEnd& app);
void read_undo_help(FrontEnd& app);

// True when the number of occasions has been given for the line being
// built; otherwise a low beep and the message that asks for it first.
bool occasions_given(FrontEnd& app);

}  // namespace ortolan::app
