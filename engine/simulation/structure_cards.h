#pragma once

#include "engine/simulation/simulation_control.h"

namespace ortolan {

struct Engine;

// The structure cards after the task card, up to the first card that
// holds "task" or "title=" (left for the main loop) or the end of the deck.
// Each card is echoed and read by the first keyword it holds of "data="
// (a quoted data label for DATLBL; without one, message 3), "heterogeneity="
// (NHG, NH, HPAR), "behavior=" (NBG, NB, BPAR) and "time=" (TPAR); a card
// with none of them gives message 3 and is skipped. Returns false when a
// card's error ends the task (the card readers say which).
bool readStructureCards(Engine& engine, SimulationStructure& sc);

}  // namespace ortolan
