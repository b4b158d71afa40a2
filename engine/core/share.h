#pragma once

#include <cstdint>

namespace ortolan {

// The most shares a simulation study may be split into (--shard=K/N).
inline constexpr int32_t MOST_SHARES = 100000;

// Share K of N of a simulation study: the part of the replicates of every
// simulate task of the deck that one run (a shard) takes.
struct Share {
    int32_t K = 1;
    int32_t N = 1;
};

// Replicates first..last, counted from 1; none when last < first.
struct ReplicateRange {
    int64_t first = 1;
    int64_t last = 0;
    int64_t count() const { return last >= first ? last - first + 1 : 0; }
};

// The replicates of share K of N out of NREP: floor((K - 1) NREP / N) + 1 up
// to floor(K NREP / N). The shares follow one another without gap or
// overlap, share N ends with replicate NREP, their sizes differ by at most
// one, and the split is integer arithmetic, the same on every machine. A
// share of more shares than replicates may hold none.
constexpr ReplicateRange replicatesOfShare(const Share& share, int64_t NREP) {
    return {(share.K - 1) * NREP / share.N + 1, share.K * NREP / share.N};
}

}  // namespace ortolan
