#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ortolan {

// The files a run writes besides its listing, each named by a long option
// "--NAME=FILE". A new output is an entry here and, for one rendered from
// the results document, its renderer in the table of the program's end
// (engine/run_outputs.cpp); every output's name goes through the same
// checks before the run (engine/core/output_names.cpp).
enum class Output : size_t { Json, Report, Replicates, ShardFile };

// When an output's content is made. Either way the file takes its name only
// at the end, whole (output_file.h).
enum class Written {
    atTheEnd,      // rendered from the results document at every end of the run
    asTheRunGoes,  // streamed while the run goes on, then put in place
};

// Which runs may write an output: whole runs and merges of shards, or
// shard runs only (a shard run writes nothing else).
enum class WrittenBy { wholeRunOrMerge, shardRun };

struct OutputOption {
    Output output;
    std::string_view option;       // "--json"
    std::string_view what;         // "the results document", in messages
    std::string_view placeholder;  // "FILE", in usage texts
    Written written;
    WrittenBy writtenBy;
};

inline constexpr std::array<OutputOption, 4> OUTPUT_OPTIONS = {{
    {Output::Json, "--json", "the results document", "FILE", Written::atTheEnd, WrittenBy::wholeRunOrMerge},
    {Output::Report, "--report", "the report", "FILE.html", Written::atTheEnd, WrittenBy::wholeRunOrMerge},
    {Output::Replicates, "--replicates", "the replicates table", "FILE.csv", Written::asTheRunGoes,
     WrittenBy::wholeRunOrMerge},
    {Output::ShardFile, "--shard-file", "the shard file", "FILE", Written::asTheRunGoes, WrittenBy::shardRun},
}};

constexpr size_t indexOf(Output output) { return static_cast<size_t>(output); }

constexpr bool inOrderOfOutput() {
    for (size_t k = 0; k < OUTPUT_OPTIONS.size(); ++k) {
        if (indexOf(OUTPUT_OPTIONS[k].output) != k) return false;
    }
    return true;
}
static_assert(inOrderOfOutput(), "OUTPUT_OPTIONS stands in the order of Output");

}  // namespace ortolan
