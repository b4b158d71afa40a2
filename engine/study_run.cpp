/*
 * Prepares the inputs of shard runs and merges: the list of shard files, the whole deck with its
 * digest, and the facts that tie a shard to its deck and program version. The functions that can
 * fail return a message, and nothing on success. The deck must be taken in before checkShards or
 * shardFactsOf, as both use its digest, and checkShards also needs the merge list read.
 */
#include "engine/study_run.h"

#include <cerrno>
#include <cstring>

#include "engine/core/input_file.h"
#include "engine/core/line_reader.h"
#include "engine/core/session.h"
#include "engine/version.h"

namespace ortolan {

std::optional<std::string> readMergeList(Session& session) {
    if (session.mergeList.empty()) return std::nullopt;
    const std::string source = "the list of shard files '" + session.mergeList + "'";
    LineReader reader(&session.stop);
    int error = 0;
    if (!reader.open(session.mergeList, source, error)) return source + " could not be opened: " + std::strerror(error);
    session.mergeFiles.clear();
    try {
        for (std::string line; reader.readLine(line);) {
            // Only lines with no characters are skipped; one of blanks counts as a name.
            if (!line.empty()) session.mergeFiles.push_back(line);
        }
    } catch (const EarlyEnd& unreadable) {
        // Drops the names read so far, so a failed read leaves no partial list.
        session.mergeFiles.clear();
        return std::string(unreadable.what());
    }
    if (session.mergeFiles.empty()) return source + " names no shard file";
    return std::nullopt;
}

std::optional<std::string> readDeckWhole(const Session& session, StudyInputs& inputs) {
    const std::string deck = "the deck '" + session.INFILE + "'";
    InputFile file(&session.stop);
    int error = 0;
    if (!file.open(session.INFILE, error)) return deck + " could not be opened: " + std::strerror(error);
    std::string text;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = file.read(chunk, sizeof chunk, error);
        if (n < 0) return deck + " could not be read: " + std::strerror(error);
        if (n == 0) break;
        // Tested before appending, so the text never grows past the limit; a deck of exactly that
        // size is accepted.
        if (text.size() + static_cast<size_t>(n) > MOST_DECK_BYTES) {
            return deck + " holds more than " + std::to_string(MOST_DECK_BYTES >> 20) +
                   " MiB; a shard run and a merge read their deck whole before the run";
        }
        text.append(chunk, static_cast<size_t>(n));
    }
    takeDeckText(std::move(text), inputs);
    return std::nullopt;
}

void takeDeckText(std::string text, StudyInputs& inputs) {
    // The digest must be taken before the move, which leaves the text's content unspecified.
    inputs.deckDigest = Sha256::of(text);
    inputs.deckText = std::move(text);
}

std::optional<std::string> checkShards(const Session& session, StudyInputs& inputs) {
    const ShardSet::Expected expected{inputs.deckDigest, session.INFILE, PROGRAM_VERSION};
    return inputs.shards.open(session.mergeFiles, expected);
}

ShardFacts shardFactsOf(const Session& session, const StudyInputs& inputs) {
    // A session without a shard gets a default Share. The version, digest and deck name are the
    // same three facts that checkShards expects.
    return {PROGRAM_VERSION, inputs.deckDigest, session.INFILE, session.shard.value_or(Share{})};
}

}  // namespace ortolan
