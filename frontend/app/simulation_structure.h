#pragma once

#include "frontend/app/front_end.h"

namespace ortolan::app {

// The structure cards of the simulation (heterogeneity and behaviour
// groups, capture probabilities by occasion), Done, which writes the task
// and its cards, and Undo.
void sim_hetero(FrontEnd& app);
void sim_behav(FrontEnd& app);
void sim_time(FrontEnd& app);
void sim_done(FrontEnd& app);
void sim_undo(FrontEnd& app);

void sim_hetero_help(FrontEnd& app);
void sim_behav_help(FrontEnd& app);
void sim_time_help(FrontEnd& app);
void sim_done_help(FrontEnd& app);
void sim_undo_help(FrontEnd& app);

}  // namespace ortolan::app
