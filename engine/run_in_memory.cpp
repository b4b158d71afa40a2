#include "engine/run_in_memory.h"

#include <memory>

#include "engine/analysis_request.h"
#include "engine/core/engine_run.h"
#include "engine/core/listing_sink.h"
#include "engine/data/engine.h"
#include "engine/run_deck.h"
#include "engine/run_end.h"

namespace ortolan {

namespace {

RunInMemory runCards(const DeckInMemory& deck, const CaptureRows* rows, bool buildDocument) {
    // The engine's shared areas are large; they live on the heap, not on
    // the caller's stack.
    auto engine = std::make_unique<Engine>();
    engine->INFILE = deck.deckName;
    engine->LSTFILE = deck.listingName;
    engine->GENFLG = deck.verbose;
    engine->workers = deck.workers;
    if (deck.stop != nullptr) engine->io.stop = deck.stop;

    RunInMemory run;  // the results are kept for the caller
    engine->listing.attach(std::make_unique<MemorySink>(run.listing));
    engine->results.keepInMemory();
    engine->deck.openText(deck.text);
    firstPageHeader(*engine);
    beginDeck(*engine);

    const RunEnd end = runDeck(*engine, run.results, rows);
    FinishedRun finished = finishRun(*engine, run.results, end, buildDocument);
    if (!buildDocument) engine->journal.finish(engine->listing);
    run.failure = std::move(finished.failure);
    run.document = std::move(finished.document);
    run.tasks = engine->journal.tasks();
    run.messages = engine->journal.runMessages();
    return run;
}

}  // namespace

RunInMemory runInMemory(const DeckInMemory& deck) { return runCards(deck, nullptr, true); }

RunInMemory runInMemory(const AnalysisRequest& request, bool buildDocument) {
    DeckInMemory deck;
    deck.text = taskCardsOf(request);
    deck.deckName = "(the analysis asked for)";
    deck.listingName = "(in memory)";
    deck.verbose = request.verbose;
    deck.workers = request.workers;
    deck.stop = request.stop;
    return runCards(deck, &request.captures, buildDocument);
}

}  // namespace ortolan
