#pragma once

#include <optional>
#include <string>

#include "engine/core/sha256.h"
#include "engine/simulation/shard_set.h"

namespace ortolan {

struct Session;

// What a shard run and a merge read before the run starts: the deck whole
// (its digest identifies the study in the shard files, and the run reads
// the same bytes), and for a merge the shard files, each checked and
// checked against the deck, so that a merge that cannot be made is
// refused before anything is written.
struct StudyInputs {
    std::string deckText;
    Sha256::Digest deckDigest{};
    ShardSet shards;  // a merge's
};

// The most bytes of a deck read whole.
inline constexpr size_t MOST_DECK_BYTES = size_t{256} << 20;

// Reads the names of --merge=@LIST into session.mergeFiles: one name a
// line, taken whole (lines end as in decks: LF, CRLF or CR), empty lines
// passed over, names relative to the working folder. The reason when the
// list cannot be read or names no file.
std::optional<std::string> readMergeList(Session& session);

// Reads the deck named by session.INFILE whole into `inputs` (a FIFO is
// waited for, looking at the stop request), with its digest. The reason
// when it cannot be read or holds more than MOST_DECK_BYTES.
std::optional<std::string> readDeckWhole(const Session& session, StudyInputs& inputs);

// The same for a deck held in memory.
void takeDeckText(std::string text, StudyInputs& inputs);

// Checks the shard files of a merge (session.mergeFiles) against the deck
// of `inputs` and this engine (ShardSet::open); the reason of a refusal.
std::optional<std::string> checkShards(const Session& session, StudyInputs& inputs);

// What a shard file's index says besides its sections.
struct ShardFacts {
    std::string engineVersion;
    Sha256::Digest deckDigest{};
    std::string deckName;
    Share share;
};
ShardFacts shardFactsOf(const Session& session, const StudyInputs& inputs);

}  // namespace ortolan
