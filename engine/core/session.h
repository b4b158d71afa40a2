#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/card.h"
#include "engine/core/control.h"
#include "engine/core/deck.h"
#include "engine/core/listing.h"
#include "engine/core/output_options.h"
#include "engine/core/progress.h"
#include "engine/core/result_writer.h"
#include "engine/core/run_journal.h"
#include "engine/core/share.h"
#include "engine/core/stop_request.h"

namespace ortolan {

// What the card language works on for the whole run: the control block,
// the deck and its current card with the scanner's column pointer, the
// listing, the result stream that COPY moves into the listing, the
// journal of the tasks run, from which the results document is built,
// where long tasks report their progress (the program sets it), and the
// request to stop early that the control block points to.
struct Session {
    Session() { io.stop = &stop; }

    StopRequest stop;
    Control io;
    Card CARD;
    int32_t ICOL = 1;
    Deck deck{&stop};  // a deck that is a FIFO is waited for in slices that look at `stop`
    Listing listing;
    ScratchResultWriter results{listing};
    std::string INFILE = "ortoin";
    std::string LSTFILE = "ortolp";
    bool GENFLG = false;
    int32_t workers = 0;  // simulation workers asked for ("jobs=N"); 0: one per processor available
    // The file of each output of OUTPUT_OPTIONS (--json=FILE, ...); empty for none.
    std::array<std::string, OUTPUT_OPTIONS.size()> outputFiles;
    const std::string& outputFile(Output output) const { return outputFiles[indexOf(output)]; }
    // A shard run (--shard=K/N): the share of every simulate task it runs.
    std::optional<Share> shard;
    // A merge (--merge=): the shard files named, in the order given, or the
    // file that lists them (--merge=@LIST), read before the run.
    std::vector<std::string> mergeFiles;
    std::string mergeList;
    bool merging() const { return !mergeFiles.empty() || !mergeList.empty(); }
    // The capture-data files the run has opened (or refused to open because
    // they are outputs): an output found among them is not written.
    std::vector<std::string> dataFilesOpened;
    ProgressMode progressMode = ProgressMode::Automatic;                  // --progress, --quiet
    std::unique_ptr<Progress> progress = std::make_unique<NoProgress>();  // where long tasks report
    RunJournal journal;
};

}  // namespace ortolan
