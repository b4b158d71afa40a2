#include "engine/run_deck.h"

#include <vector>

#include "engine/core/copy.h"
#include "engine/core/early_end.h"
#include "engine/core/engine_run.h"
#include "engine/data/engine.h"
#include "engine/density/denest.h"
#include "engine/density/readd.h"
#include "engine/data/readri.h"
#include "engine/estimators/popest.h"
#include "engine/estimators/readp.h"
#include "engine/hypothesis/closur.h"
#include "engine/hypothesis/htest.h"
#include "engine/hypothesis/udt.h"

namespace ortolan {

namespace {

// The task routines in the order in which task cards are matched. A task
// whose routine is not built yet returns to the main loop at once.
std::vector<TaskRoutine> dispatchTable(Engine& e) {
    const auto notYetBuilt = [] {};
    return {
        {"read captures", [&e] { READRI(e); }},
        {"read density", [&e] { READD(e); }},
        {"read population", [&e] { READP(e); }},
        {"density estimate", [&e] { DENEST(e); }},
        {"simulate", notYetBuilt},
        {"population estimate", [&e] { POPEST(e); }},
        {"uniform density test", [&e] { UDT(e); }},
        {"model selection", [&e] { HTEST(e); }},
        {"closure test", [&e] { CLOSUR(e); }},
    };
}

}  // namespace

std::optional<std::string> runDeck(Engine& session) {
    try {
        const auto tasks = dispatchTable(session);
        runMainLoop(session, tasks);
        endRun(session);
    } catch (const EarlyEnd& end) {
        try {
            COPY(session);
        } catch (const EarlyEnd&) {
            // The results could not be moved; the listing keeps what it has.
        }
        return end.what();
    }
    return std::nullopt;
}

}  // namespace ortolan
