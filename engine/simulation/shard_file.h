#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/byte_sink.h"
#include "engine/core/sha256.h"
#include "engine/core/share.h"
#include "engine/simulation/replicate.h"

namespace ortolan {

// A shard file: what one shard run (--shard=K/N) found, for the merge that
// writes the listing of the whole study. The layout, format 1, in the byte
// encoding of shard_bytes.h:
//
//   "ortolan shard\n"            14 bytes, the mark of the file
//   format                       u32, SHARD_FORMAT
//   sections                     one per simulate task that ran replicates,
//                                in deck order: the records of the share's
//                                replicates in replicate order, then, in the
//                                share that holds the task's last replicate,
//                                the record of its data set. A record is a
//                                kind (u8: 1 replicate, 2 data set), its
//                                length (u32) and its bytes (shard_records.h).
//   index                        the engine's version (text), the SHA-256 of
//                                the deck's bytes, the deck's name (text), K
//                                and N (u32 each), the number of sections
//                                (u32) and for each: the task's place among
//                                the deck's task cards (u32, from 1), its
//                                seed (i32), NREP, the first and the last
//                                replicate (i64 each), whether it holds the
//                                last data set (u8), the section's offset
//                                and length (u64 each) and its SHA-256
//   where the index begins       u64
//   checksum                     the SHA-256 of every byte before it
//
// The index holds what the merge checks (the version, the deck's digest,
// the share, the seeds and the replicates each share holds); the checksum
// finds a file that was damaged or cut short, and each section's digest a
// file that changed after the merge checked it.
inline constexpr std::string_view SHARD_MARK = "ortolan shard\n";
inline constexpr uint32_t SHARD_FORMAT = 1;

// A simulate task as a shard file holds it.
struct ShardTask {
    int32_t task = 0;  // its place among the deck's task cards, from 1
    int32_t seed = 0;
    int64_t NREP = 0;
    ReplicateRange range;
    bool holdsLastDataSet = false;
    uint64_t offset = 0;  // of its section
    uint64_t size = 0;
    Sha256::Digest digest{};  // of its section
};

// A shard file's index.
struct ShardIndex {
    std::string engineVersion;
    Sha256::Digest deckDigest{};
    std::string deckName;
    Share share;
    std::vector<ShardTask> tasks;
};

// Writes a shard file to `sink` as the shard run goes: the replicates of
// each task are handed over in replicate order as they are combined, so
// that only one buffer of records is held at a time.
class ShardWriter {
public:
    explicit ShardWriter(ByteSink& sink);
    ShardWriter(const ShardWriter&) = delete;
    ShardWriter& operator=(const ShardWriter&) = delete;

    void beginTask(int32_t task, int32_t seed, int64_t NREP, ReplicateRange range);
    void replicate(const ReplicateOutcome& outcome, const MemoryResultWriter& lines);
    void lastDataSet(const CaptureStore& store);
    void endTask();
    // Writes the index and the checksum: the file is whole.
    void finish(std::string_view engineVersion, const Sha256::Digest& deckDigest, std::string_view deckName,
                const Share& share);

private:
    void record(uint8_t kind, const std::string& bytes);
    void emit(std::string_view bytes);
    void flush();

    ByteSink& sink_;
    std::string buffer_;
    Sha256 whole_;
    std::optional<Sha256> section_;
    uint64_t written_ = 0;
    std::vector<ShardTask> tasks_;
    std::string scratch_;
};

// Reads a shard file's index after checking the file whole: its mark, its
// format and its checksum. Either the index or the reason it cannot be
// used, which names the file ("the shard file 'a.shard' is damaged: its
// checksum does not match its contents").
struct ShardFileCheck {
    std::optional<ShardIndex> index;
    std::string fault;
};
ShardFileCheck checkShardFile(const std::string& path);

// The same for the bytes of a file held in memory (the fuzz target).
ShardFileCheck checkShardBytes(std::string_view bytes, const std::string& path);

// Reads one section of a shard file, record by record, checking its digest
// at the end. Throws MalformedShard when the section does not hold what its
// index says, or has changed since the file was checked.
class ShardSectionReader {
public:
    ShardSectionReader(const std::string& path, const ShardTask& task);
    ~ShardSectionReader();
    ShardSectionReader(const ShardSectionReader&) = delete;
    ShardSectionReader& operator=(const ShardSectionReader&) = delete;

    void nextReplicate(ReplicateOutcome& outcome, MemoryResultWriter& lines);
    void lastDataSet(CaptureStore& store);
    // Checks that the section was read to its end and is as it was.
    void finish();

private:
    std::string nextRecord(uint8_t kind);
    void read(char* to, size_t n);

    std::FILE* file_ = nullptr;
    uint64_t left_ = 0;
    Sha256::Digest expected_{};
    Sha256 hash_;
};

}  // namespace ortolan
