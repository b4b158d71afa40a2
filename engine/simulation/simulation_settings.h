#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/share.h"

namespace ortolan {

class ReplicateRows;
class ShardSet;
class ShardWriter;

// How the simulate tasks of a run come by their replicates and what they
// hand them on to besides the listing and the tallies. A whole run
// generates and evaluates every replicate. A shard run (`share`) generates
// and evaluates only the replicates of its share of every simulate task
// and writes them, as the combine step receives them, to `shardFile`,
// tallying and listing none of them. A merge (`merge`) evaluates none: it
// reads every replicate from the shard files and combines them in
// replicate order as a whole run does, so its listing is the whole run's.
// A whole run or a merge may write each replicate as a row of `rows`.
struct SimulationSettings {
    int32_t workers = 0;  // replicates evaluated side by side; 0: one per processor available
    std::optional<Share> share;
    ShardWriter* shardFile = nullptr;  // with `share`
    const ShardSet* merge = nullptr;
    ReplicateRows* rows = nullptr;
};

}  // namespace ortolan
