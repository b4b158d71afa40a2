#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/result_writer.h"
#include "engine/core/sha256.h"
#include "engine/data/capture_store.h"
#include "engine/simulation/replicate.h"
#include "engine/simulation/shard_file.h"

namespace ortolan {

// One simulate task of the deck as the shard files of a merge hold it: its
// pieces, share 1 to N, whose replicates follow one another.
struct MergedTask {
    struct Piece {
        std::string path;
        ShardTask shard;
    };
    int32_t task = 0;
    int32_t seed = 0;
    int64_t NREP = 0;
    std::vector<Piece> pieces;
};

// The shard files of one merge, checked as a whole before the run.
class ShardSet {
public:
    // What the shards must have been run with: the merge's deck and this
    // engine.
    struct Expected {
        Sha256::Digest deckDigest{};
        std::string deckName;
        std::string engineVersion;
    };

    // Checks every file (checkShardFile), then the set: every file written
    // by this engine's version, for the deck the merge runs, with the same
    // seeds; one N for all, every share 1..N once; each share holding the
    // replicates replicatesOfShare gives it. Returns the reason of the first
    // fault, which names the files concerned; nothing when the set is sound.
    std::optional<std::string> open(std::span<const std::string> paths, const Expected& expected);

    // The task at that place among the deck's task cards; none when no
    // shard holds it (the task ran no replicates).
    const MergedTask* task(int32_t task) const;
    int32_t shares() const { return shares_; }

private:
    int32_t shares_ = 0;
    std::vector<MergedTask> tasks_;
};

// The replicates of one merged task, read in replicate order from its
// pieces one after another (one file open at a time), and the data set of
// its last replicate. A file that no longer holds what was checked ends
// the run (EarlyEnd), naming it.
class MergedReplicates {
public:
    explicit MergedReplicates(const MergedTask& task);
    ~MergedReplicates();
    MergedReplicates(const MergedReplicates&) = delete;
    MergedReplicates& operator=(const MergedReplicates&) = delete;

    // The next replicate, as the combine step receives it.
    void next(ReplicateOutcome& outcome, MemoryResultWriter& lines);
    // After the last replicate: the data set it left.
    void lastDataSet(CaptureStore& store);

private:
    void openPiece();
    [[noreturn]] void changed(const std::string& what) const;

    const MergedTask& task_;
    size_t piece_ = 0;
    int64_t leftInPiece_ = 0;
    std::unique_ptr<ShardSectionReader> reader_;
};

}  // namespace ortolan
