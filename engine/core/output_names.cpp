/*
 * Compares the names of a run's outputs with its inputs and with each other, and words the first
 * clash found as a message. Both checks build their list with outputsOf, so they cover the same
 * outputs; sameTarget decides whether two names clash. Nothing is opened or changed here.
 */
#include "engine/core/output_names.h"

#include <string_view>
#include <vector>

#include "engine/core/file_identity.h"
#include "engine/core/session.h"

namespace ortolan {

namespace {

// One output with the words that messages use for it. The name is a reference, so the session must
// outlive the list and keep its names unchanged.
struct NamedOutput {
    std::string_view what;
    const std::string& name;
    bool listing = false;
};

// The outputs the run writes: the listing first (a shard run writes none),
// then those of OUTPUT_OPTIONS.
std::vector<NamedOutput> outputsOf(const Session& session) {
    std::vector<NamedOutput> outputs;
    // The listing has to come first: a later output that clashes with it is then the one reported
    // as being the listing file.
    if (!session.shard) outputs.push_back({"the listing file", session.LSTFILE, true});
    for (const OutputOption& option : OUTPUT_OPTIONS) {
        const std::string& name = session.outputFile(option.output);
        // An empty name means the output was not asked for.
        if (!name.empty()) outputs.push_back({option.what, name});
    }
    return outputs;
}

std::string named(const NamedOutput& output) { return std::string(output.what) + " '" + output.name + "'"; }

}  // namespace

// Outputs are taken in list order, and for each the deck is compared first, then the data files,
// the shard files, their list and the earlier outputs. That order settles which clash is reported
// when there are several.
std::optional<std::string> checkOutputNames(const Session& session, std::span<const std::string> dataFiles) {
    const std::vector<NamedOutput> outputs = outputsOf(session);
    for (size_t k = 0; k < outputs.size(); ++k) {
        const NamedOutput& output = outputs[k];
        // The listing's clash with the deck is reported as the run starts.
        if (!output.listing && sameTarget(output.name, session.INFILE)) {
            return named(output) + " is the deck; it was left untouched";
        }
        for (const std::string& data : dataFiles) {
            if (sameTarget(output.name, data)) {
                return named(output) + " is the capture-data file '" + data +
                       "' that the deck reads; it was left untouched";
            }
        }
        for (const std::string& shard : session.mergeFiles) {
            if (sameTarget(output.name, shard)) {
                return named(output) + " is the shard file '" + shard + "' that the merge reads; it was left untouched";
            }
        }
        if (!session.mergeList.empty() && sameTarget(output.name, session.mergeList)) {
            return named(output) + " is the list of shard files '" + session.mergeList +
                   "' that the merge reads; it was left untouched";
        }
        // Looking only at earlier outputs compares each pair once and never an output with itself;
        // with three outputs the pairs are 1-0, 2-0 and 2-1.
        for (size_t earlier = 0; earlier < k; ++earlier) {
            if (sameTarget(output.name, outputs[earlier].name)) {
                return named(output) + " is " + named(outputs[earlier]) + "; both were left untouched";
            }
        }
    }
    return std::nullopt;
}

// Unlike the deck comparison above, this one includes the listing, so a deck that names the run's
// own listing as data is refused.
std::optional<std::string> dataFileIsAnOutput(const Session& session, const std::string& dataFile) {
    for (const NamedOutput& output : outputsOf(session)) {
        if (sameTarget(output.name, dataFile)) {
            return "the capture-data file '" + dataFile + "' is " + named(output) + " of this run; it cannot be read";
        }
    }
    return std::nullopt;
}

}  // namespace ortolan
