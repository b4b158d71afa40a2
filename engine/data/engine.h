#pragma once

#include <array>
#include <cstdint>

#include "engine/core/findet.h"
#include "engine/core/session.h"
#include "engine/data/capture_store.h"
#include "engine/data/occasion_list.h"
#include "engine/data/stats.h"

namespace ortolan {

// Everything that lives for the whole run: the session (control block,
// deck, listing, result stream) and the shared areas the tasks pass on to
// one another. Task routines take the engine: void READRI(Engine&).
struct Engine : Session {
    CaptureStore captures;
    Stats stats;
    OccasionList occasions;
    int32_t MODSEL = MODSEL_NONE;   // model chosen by the last model selection
    std::array<float, 8> TSTPRB{};  // test probabilities: 0 closure, 1..7 model selection
};

}  // namespace ortolan
