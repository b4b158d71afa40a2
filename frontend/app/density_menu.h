/*
 * Declares the actions and help functions of the density menu: est_density is the way in, the
 * estim_dens functions serve its popup and the den_est functions the estimator popup under that.
 * They take nothing but the FrontEnd, which holds the task line, window and flags they share.
 */
#pragma once

#include "frontend/app/front_end.h"

namespace ortolan::app {

// Estimation, Density: the task density estimate card (interval,
// conversion, occasions, estimators) and its grid cards.
void est_density(FrontEnd& app);
void estim_dens_inter(FrontEnd& app);
void estim_dens_conv(FrontEnd& app);
void estim_dens_occ(FrontEnd& app);
void estim_dens_estim(FrontEnd& app);
void estim_dens_undo(FrontEnd& app);
void den_est_all(FrontEnd& app);
void den_est_approp(FrontEnd& app);
void den_est_null(FrontEnd& app);
void den_est_jack(FrontEnd& app);
void den_est_remov(FrontEnd& app);
void den_est_darroch(FrontEnd& app);
void den_est_zippin(FrontEnd& app);
void den_est_mth(FrontEnd& app);
void den_est_mtb(FrontEnd& app);

// Each help function belongs to the action of the same name without _help and hands a topic code
// to print_help.
void est_density_help(FrontEnd& app);
void estim_dens_inter_help(FrontEnd& app);
void estim_dens_conv_help(FrontEnd& app);
void estim_dens_occ_help(FrontEnd& app);
void estim_dens_estim_help(FrontEnd& app);
void estim_dens_undo_help(FrontEnd& app);
void den_est_all_help(FrontEnd& app);
void den_est_approp_help(FrontEnd& app);
void den_est_null_help(FrontEnd& app);
void den_est_jack_help(FrontEnd& app);
void den_est_remov_help(FrontEnd& app);
void den_est_darroch_help(FrontEnd& app);
void den_est_zippin_help(FrontEnd& app);
void den_est_mth_help(FrontEnd& app);
void den_est_mtb_help(FrontEnd& app);

}  // namespace ortolan::app
