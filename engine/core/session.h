#pragma once

#include <cstdint>
#include <string>

#include "engine/core/card.h"
#include "engine/core/control.h"
#include "engine/core/deck.h"
#include "engine/core/listing.h"
#include "engine/core/result_writer.h"

namespace ortolan {

// What the card language works on for the whole run: the control block,
// the deck and its current card with the scanner's column pointer, the
// listing, and the result stream that COPY moves into the listing.
struct Session {
    Control io;
    Card CARD;
    int32_t ICOL = 1;
    Deck deck;
    Listing listing;
    ScratchResultWriter results{listing};
    std::string INFILE = "ortoin";
    std::string LSTFILE = "ortolp";
    bool GENFLG = false;
    int32_t workers = 0;  // simulation workers asked for ("jobs=N"); 0: one per processor available
};

}  // namespace ortolan
