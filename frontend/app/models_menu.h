#pragma once

#include "frontend/app/front_end.h"

namespace ortolan::app {

// Estimation, Likelihood Models: the task likelihood models card. Its menu
// gives the occasions, the default table (the card without names), the
// named models of the full and the conditional likelihood from two pop-ups,
// p( terms ) models typed in a dialog, and Undo; leaving it writes the card.
void est_models(FrontEnd& app);
void estim_models_occ(FrontEnd& app);
void estim_models_default(FrontEnd& app);
void estim_models_full(FrontEnd& app);
void estim_models_cond(FrontEnd& app);
void estim_models_terms(FrontEnd& app);
void estim_models_undo(FrontEnd& app);

void est_models_help(FrontEnd& app);
void estim_models_occ_help(FrontEnd& app);
void estim_models_default_help(FrontEnd& app);
void estim_models_full_help(FrontEnd& app);
void estim_models_cond_help(FrontEnd& app);
void estim_models_terms_help(FrontEnd& app);
void estim_models_undo_help(FrontEnd& app);

}  // namespace ortolan::app
