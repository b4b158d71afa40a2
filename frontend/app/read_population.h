#pragma once

#include "frontend/app/front_end.h"

namespace ortolan::app {

// Read Population: the minimal sufficient statistics of one estimator,
// typed value by value, written as the task read population card and its
// statistics cards.
void read_popn(FrontEnd& app);
void read_popn_null(FrontEnd& app);
void read_popn_jack(FrontEnd& app);
void read_popn_remov(FrontEnd& app);
void read_popn_darroch(FrontEnd& app);
void read_popn_zippin(FrontEnd& app);
void read_popn_chaot(FrontEnd& app);
void read_popn_chaoh(FrontEnd& app);
void read_popn_mtb(FrontEnd& app);

void read_popn_help(FrontEnd& app);
void read_popn_null_help(FrontEnd& app);
void read_popn_jack_help(FrontEnd& app);
void read_popn_remov_help(FrontEnd& app);
void read_popn_darroch_help(FrontEnd& app);
void read_popn_zippin_help(FrontEnd& app);
void read_popn_chaot_help(FrontEnd& app);
void read_popn_chaoh_help(FrontEnd& app);
void read_popn_mtb_help(FrontEnd& app);

}  // namespace ortolan::app
