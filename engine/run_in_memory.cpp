/*
 * Runs a deck, or a request turned into deck text, on an engine made for that one call, and
 * gathers what it leaves into a RunInMemory. Both entry points go through runCards, which fills
 * the engine, checks the study settings and opens the outputs before a card is read. Then it runs
 * the deck, finishes the run and ends the streamed outputs. A refusal before the run returns early
 * with the failure and no listing.
 */
#include "engine/run_in_memory.h"

#include <memory>

#include "engine/analysis_request.h"
#include "engine/core/engine_run.h"
#include "engine/core/listing_sink.h"
#include "engine/core/output_names.h"
#include "engine/data/engine.h"
#include "engine/run_deck.h"
#include "engine/run_end.h"
#include "engine/run_outputs.h"
#include "engine/simulation/simulation_settings.h"
#include "engine/study_run.h"

namespace ortolan {

namespace {

// The shard run's and the merge's settings and their outputs' names; the
// reason when they cannot go together or the names clash.
std::optional<std::string> takeStudySettings(const DeckInMemory& deck, Engine& engine) {
    // The engine is filled before the checks, since checkOutputNames and later outputs.open take
    // the names from it.
    engine.shard = deck.shard;
    engine.mergeFiles = deck.mergeFiles;
    engine.outputFiles[indexOf(Output::ShardFile)] = deck.shardFile;
    engine.outputFiles[indexOf(Output::Replicates)] = deck.replicatesFile;
    if (deck.shard && !deck.mergeFiles.empty()) return std::string("a shard run cannot merge shards as well");
    if (deck.shard && deck.shardFile.empty()) return std::string("a shard run needs its shard file");
    if (!deck.shard && !deck.shardFile.empty()) return std::string("a shard file is written by a shard run only");
    if (deck.shard && !deck.replicatesFile.empty()) {
        return std::string("a shard run writes only its shard file; the replicates table is the merge's");
    }
    return checkOutputNames(engine, {});
}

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
    // A shard run and a merge know their study by the digest of the deck.
    StudyInputs study;
    if (deck.shard || !deck.mergeFiles.empty()) study.deckDigest = Sha256::of(deck.text);
    RunOutputs outputs;
    std::optional<std::string> refused = takeStudySettings(deck, *engine);
    // Each step runs only if the one before did not refuse, so the first reason is the one given.
    if (!refused && engine->merging()) refused = checkShards(*engine, study);
    if (!refused) refused = outputs.open(*engine);
    if (refused) {
        run.failure = std::move(refused);
        return run;
    }
    if (!deck.shard) engine->listing.attach(std::make_unique<MemorySink>(run.listing));
    engine->results.keepInMemory();
    engine->deck.openText(deck.text);
    firstPageHeader(*engine);
    beginDeck(*engine);

    RunEnd end;
    // Streams are begun before the settings are filled: until then shardWriter() and
    // replicateRows() return null.
    end.reason = outputs.beginStreams(*engine);
    SimulationSettings simulation;
    simulation.share = deck.shard;
    simulation.shardFile = outputs.shardWriter();
    simulation.merge = engine->merging() ? &study.shards : nullptr;
    simulation.rows = outputs.replicateRows();
    // If a stream could not be begun the deck is not run, but the ending steps below still happen,
    // with that reason as the failure.
    if (!end.reason) end = runDeck(*engine, run.results, rows, simulation);
    FinishedRun finished = finishRun(*engine, run.results, end, buildDocument && !deck.shard);
    // finishRun finishes the journal only when it builds a document; this covers the other case,
    // so that it is finished once either way before its tasks and messages are copied.
    if (!buildDocument || deck.shard) engine->journal.finish(engine->listing);
    // Comes after finishRun, as a listing that failed to close also decides whether the shard file
    // is kept.
    const auto streamed = outputs.finishStreams(*engine, !finished.failure, shardFactsOf(*engine, study));
    if (!finished.failure) finished.failure = streamed;
    run.failure = std::move(finished.failure);
    run.document = std::move(finished.document);
    run.tasks = engine->journal.tasks();
    run.messages = engine->journal.runMessages();
    return run;
}

}  // namespace

RunInMemory runInMemory(const DeckInMemory& deck) { return runCards(deck, nullptr, true); }

// The deck's shard, merge and replicates fields keep their defaults, so a request is run as a
// whole study.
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
