#include "engine/run_in_memory.h"

#include <memory>

#include "engine/core/engine_run.h"
#include "engine/core/listing_sink.h"
#include "engine/data/engine.h"
#include "engine/run_deck.h"
#include "engine/run_end.h"

namespace ortolan {

RunInMemory runInMemory(const DeckInMemory& deck) {
    // The engine's shared areas are large; they live on the heap, not on
    // the caller's stack.
    auto engine = std::make_unique<Engine>();
    engine->INFILE = deck.deckName;
    engine->LSTFILE = deck.listingName;
    engine->GENFLG = deck.verbose;
    engine->workers = deck.workers;
    if (deck.stop != nullptr) engine->io.stop = deck.stop;

    RunInMemory run;
    engine->listing.attach(std::make_unique<MemorySink>(run.listing));
    engine->results.keepInMemory();
    engine->deck.openText(deck.text);
    firstPageHeader(*engine);
    beginDeck(*engine);

    RunResults results;
    FinishedRun finished = finishRun(*engine, results, runDeck(*engine, results), true);
    run.failure = std::move(finished.failure);
    run.document = std::move(finished.document);
    return run;
}

}  // namespace ortolan
