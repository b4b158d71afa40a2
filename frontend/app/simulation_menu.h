#pragma once

#include "frontend/app/front_end.h"

namespace ortolan::app {

// The Simulation menu's words of the task simulate card: seed, population,
// occasions, printout, replications and the one estimator simulated.
void sim_seed(FrontEnd& app);
void sim_popn(FrontEnd& app);
void sim_occ(FrontEnd& app);
void sim_print(FrontEnd& app);
void sim_rep(FrontEnd& app);
void sim_est(FrontEnd& app);
void sim_null(FrontEnd& app);
void sim_jack(FrontEnd& app);
void sim_remov(FrontEnd& app);
void sim_darroch(FrontEnd& app);
void sim_zippin(FrontEnd& app);
void sim_chao_mt(FrontEnd& app);
void sim_chao_mh(FrontEnd& app);
void sim_chao_mth(FrontEnd& app);
void sim_mtb(FrontEnd& app);

void sim_seed_help(FrontEnd& app);
void sim_popn_help(FrontEnd& app);
void sim_occ_help(FrontEnd& app);
void sim_print_help(FrontEnd& app);
void sim_rep_help(FrontEnd& app);
void sim_est_help(FrontEnd& app);
void sim_null_help(FrontEnd& app);
void sim_jack_help(FrontEnd& app);
void sim_remov_help(FrontEnd& app);
void sim_darroch_help(FrontEnd& app);
void sim_zippin_help(FrontEnd& app);
void sim_chao_mt_help(FrontEnd& app);
void sim_chao_mh_help(FrontEnd& app);
void sim_chao_mth_help(FrontEnd& app);
void sim_mtb_help(FrontEnd& app);

// Opens the simulation window, if it is closed, with a new task line.
void check_sim_wind(FrontEnd& app);

}  // namespace ortolan::app
