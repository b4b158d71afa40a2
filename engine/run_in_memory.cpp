#include "engine/run_in_memory.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/engine_run.h"
#include "engine/data/engine.h"
#include "engine/results/results_document.h"
#include "engine/run_deck.h"
#include "engine/version.h"

namespace ortolan {

namespace {

// A stream whose bytes are gathered in memory (open_memstream), for the
// listing, which writes to a stream.
class MemoryStream {
public:
    MemoryStream() : stream_(open_memstream(&buffer_, &size_)) {
        if (stream_ == nullptr) throw std::bad_alloc();
    }
    ~MemoryStream() {
        if (stream_ != nullptr) std::fclose(stream_);
        std::free(buffer_);
    }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    std::FILE* stream() const { return stream_; }
    // Everything written, once the stream is closed.
    std::string close() {
        std::fclose(stream_);
        stream_ = nullptr;
        return std::string(buffer_ == nullptr ? "" : buffer_, size_);
    }

private:
    char* buffer_ = nullptr;
    size_t size_ = 0;
    std::FILE* stream_;
};

}  // namespace

RunInMemory runInMemory(const DeckInMemory& deck) {
    // The engine's shared areas are large; they live on the heap, not on
    // the caller's stack.
    auto engine = std::make_unique<Engine>();
    engine->INFILE = deck.deckName;
    engine->LSTFILE = deck.listingName;
    engine->GENFLG = deck.verbose;
    engine->workers = deck.workers;

    MemoryStream listing;
    engine->listing.attach(listing.stream());
    engine->results.keepInMemory();
    engine->deck.openText(deck.text);
    firstPageHeader(*engine);
    beginDeck(*engine);

    RunResults results;
    RunInMemory run;
    run.failure = runDeck(*engine, results).reason;
    if (!engine->listing.close() && !run.failure) run.failure = "the listing could not be written completely";
    run.listing = listing.close();
    engine->journal.finish(engine->listing);
    const RunInfo info{PROGRAM_VERSION, deck.deckName, deck.listingName, !run.failure, run.failure};
    run.document = resultsDocument(engine->journal, results, info);
    return run;
}

}  // namespace ortolan
