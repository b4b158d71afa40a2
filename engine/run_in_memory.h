#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/run_journal.h"
#include "engine/core/share.h"
#include "engine/results/task_results.h"

namespace ortolan {

struct AnalysisRequest;
class StopRequest;

// A deck for a run inside another program (the R package): its text, and
// what the program's command line would otherwise give.
struct DeckInMemory {
    std::string text;         // the deck's lines, each ended by a line end
    std::string deckName;     // the deck and the listing as the results
    std::string listingName;  // document names them
    bool verbose = false;     // GENFLG: the general information pages first
    int32_t workers = 0;      // simulation workers; 0: one per processor
    // The caller's request to end the run early (an interrupt), which the
    // engine looks at between cards and in its long loops; none by default.
    const StopRequest* stop = nullptr;

    // A simulation study spread over several runs, as --shard and --merge
    // of the program. A shard run (`shard`) runs its share of the
    // replicates of every simulate task and writes them to the file
    // `shardFile` (at a normal end only); its listing is empty and it has
    // no document. A merge reads the shard files `mergeFiles`, checked
    // against this deck first (a refusal is the run's failure, with no
    // listing), and gives the listing and the document of a run of the
    // whole deck.
    std::optional<Share> shard;
    std::string shardFile;
    std::vector<std::string> mergeFiles;
    // The replicates table (--replicates) of a whole run or a merge,
    // written to this file when named.
    std::string replicatesFile;
};

// What the run gives back: the listing, byte for byte as the program
// writes it to its file, the results document (unless it was not asked
// for), and why the run ended early when it did (the document says so as
// well); and what the document is built from: each task's result value by
// its index among the tasks, the tasks with their messages, and the
// messages of no task.
struct RunInMemory {
    std::string listing;
    nlohmann::ordered_json document;
    std::optional<std::string> failure;
    RunResults results;
    std::vector<TaskRecord> tasks;
    std::vector<MessageRecord> messages;
};

// Runs a deck as the ortolan program runs a deck file, with the deck, the
// listing and the scratch results all held in memory: no file is made, and
// nothing is written to the console. Files the deck itself names (a
// capture-data file) are read as usual.
RunInMemory runInMemory(const DeckInMemory& deck);

// Runs a request as the deck of its cards (analysis_request.h), the rows
// read where the deck reads its captures; throws RequestRefused when the
// request cannot be run. Without `buildDocument` the document is left null
// (its result values are there all the same).
RunInMemory runInMemory(const AnalysisRequest& request, bool buildDocument = true);

}  // namespace ortolan
