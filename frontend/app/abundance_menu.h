#pragma once

#include "frontend/app/front_end.h"

namespace ortolan::app {

// Estimation, Abundance: the task population estimate card, its occasions
// and its estimators.
void est_popn(FrontEnd& app);
void estim_popn_occ(FrontEnd& app);
void estim_popn_estim(FrontEnd& app);
void estim_popn_undo(FrontEnd& app);
void est_all(FrontEnd& app);
void est_approp(FrontEnd& app);
void est_null(FrontEnd& app);
void est_jack(FrontEnd& app);
void est_remov(FrontEnd& app);
void est_darroch(FrontEnd& app);
void est_zippin(FrontEnd& app);
void est_chao_mt(FrontEnd& app);
void est_chao_mh(FrontEnd& app);
void est_chao_mth(FrontEnd& app);
void est_mtb(FrontEnd& app);

void est_popn_help(FrontEnd& app);
void estim_popn_occ_help(FrontEnd& app);
void estim_popn_estim_help(FrontEnd& app);
void estim_popn_undo_help(FrontEnd& app);
void est_all_help(FrontEnd& app);
void est_approp_help(FrontEnd& app);
void est_null_help(FrontEnd& app);
void est_jack_help(FrontEnd& app);
void est_remov_help(FrontEnd& app);
void est_darroch_help(FrontEnd& app);
void est_zippin_help(FrontEnd& app);
void est_chao_mt_help(FrontEnd& app);
void est_chao_mh_help(FrontEnd& app);
void est_chao_mth_help(FrontEnd& app);
void est_mtb_help(FrontEnd& app);

// True when the capture histories are on their way into the deck;
// otherwise the message that asks for them first.
bool captures_read(FrontEnd& app);

}  // namespace ortolan::app
