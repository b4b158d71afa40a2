/*
 * Fills a fresh engine from the deck, points its listing at the string to be returned, runs the
 * deck, and then builds the results document from the journal and the kept task results.
 */
#include "engine/run_in_memory.h"

#include <memory>

#include "engine/core/engine_run.h"
#include "engine/core/listing_sink.h"
#include "engine/data/engine.h"
#include "engine/results/results_document.h"
#include "engine/run_deck.h"
#include "engine/version.h"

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
    run.failure = runDeck(*engine, results).reason;
    // A failed close counts only if the run gave no earlier reason. It has to be settled before
    // info is built, so that the document's completed flag and reason match run.failure.
    if (!engine->listing.close() && !run.failure) run.failure = "the listing could not be written completely";
    engine->journal.finish(engine->listing);
    const RunInfo info{PROGRAM_VERSION, deck.deckName, deck.listingName, !run.failure, run.failure};
    run.document = resultsDocument(engine->journal, results, info);
    return run;
}

}  // namespace ortolan
