#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/output_options.h"
#include "engine/results/output_file.h"
#include "engine/simulation/replicate_rows.h"
#include "engine/simulation/shard_file.h"
#include "engine/study_run.h"

namespace ortolan {

struct Session;

// The outputs of OUTPUT_OPTIONS a run was asked for, from the check of
// their names when the run starts to their writing at its end. Those
// written at the end (--json, --report) are rendered from the one results
// document of the run; those written as the run goes (--replicates,
// --shard-file) are streamed into a new file from the start of the deck
// and put in place at the end.
class RunOutputs {
public:
    RunOutputs();
    ~RunOutputs();
    RunOutputs(const RunOutputs&) = delete;
    RunOutputs& operator=(const RunOutputs&) = delete;

    // Checks that every output the session names can be written; the reason
    // when one cannot, e.g. "the report 'x/r.html' could not be opened: No
    // such file or directory". Nothing is created or emptied.
    std::optional<std::string> open(const Session& session);
    // Whether any output rendered from the results document was asked for
    // (the document is built only then).
    bool any() const;
    // Renders each output written at the end from `document` (the report
    // showing `date`) and writes it whole; the reason of the first that
    // could not be written.
    std::optional<std::string> write(const Session& session, const nlohmann::ordered_json& document,
                                     const std::string& date);

    // Begins the outputs written as the run goes, once the run has started;
    // the reason when one cannot be begun.
    std::optional<std::string> beginStreams(const Session& session);
    // Where the run writes them; none when not asked for.
    ReplicateRows* replicateRows() { return rows_.get(); }
    ShardWriter* shardWriter() { return shard_.get(); }
    // Ends them: the replicates table is put in place at every end, with
    // the rows of the replicates combined; the shard file only after a
    // normal end (`completed`), with its index from `facts`, and is given
    // up otherwise (a shard of a run that ended early cannot be merged).
    // The reason of the first that could not be written.
    std::optional<std::string> finishStreams(const Session& session, bool completed, const ShardFacts& facts);

private:
    class FileSink;

    std::array<OutputFile, OUTPUT_OPTIONS.size()> files_;
    std::array<std::unique_ptr<FileSink>, OUTPUT_OPTIONS.size()> sinks_;
    std::unique_ptr<ReplicateRows> rows_;
    std::unique_ptr<ShardWriter> shard_;
};

}  // namespace ortolan
