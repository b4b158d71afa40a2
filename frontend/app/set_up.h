#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "frontend/app/front_end.h"

namespace ortolan::app {

inline constexpr int MAX_DECKS = 30;

// "ortolan" N ".inp".
std::string deck_name(int n);

// The first deck name, N = 1..30, that does not exist in dir; nothing when
// all thirty do.
std::optional<std::string> first_free_deck(const std::filesystem::path& dir);

// The listing of a deck: the same name with the extension ".out".
std::string listing_name(const std::string& deck);

// Starts a new deck: the task lines and the flags of a deck are cleared
// (the number of occasions, the captures per line and the three simulation
// cards keep their values), the next free deck name is taken and the deck
// created, and the output window opened with its name and the free disk
// space on its top border. A deck that cannot be created ends the program.
// When all thirty names are taken the user is asked before the thirtieth
// deck is written over; without a Yes the program ends, saying which files
// to move.
void set_up(FrontEnd& app);

// The eleven population-estimator flags, the nine density-estimator flags.
void reset_est_flags(FrontEnd& app);
void reset_dens_flags(FrontEnd& app);

}  // namespace ortolan::app
