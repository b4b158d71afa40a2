/*
 * Writes a shard file as one forward stream and reads it back in two passes. On the writing side
 * all bytes but the closing checksum go through emit(), which feeds the digests, the running
 * offset and the buffer together, so the index can be built from what was counted on the way. On
 * the reading side check() goes over the whole file through a Source, from memory or from disk,
 * and returns an index or a fault text. ShardSectionReader then opens the file again at an offset
 * from that index and hands out records in sequence. Its finish() has to come last, since only
 * there is the section's digest compared.
 */
#include "engine/simulation/shard_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

#include <sys/stat.h>

#include "engine/simulation/shard_bytes.h"
#include "engine/simulation/shard_records.h"

namespace ortolan {

namespace {

constexpr uint8_t kReplicateRecord = 1;
constexpr uint8_t kDataSetRecord = 2;
// 14 bytes of mark and 4 of format: the first section begins at byte 18.
constexpr size_t kHeaderSize = SHARD_MARK.size() + 4;
constexpr size_t kFooterSize = 8 + 32;  // where the index begins, the checksum
// A record of a replicate holds its listing lines: a few kilobytes, far
// fewer than this, which only bounds what a damaged length could ask for.
constexpr uint32_t kLongestRecord = 1u << 28;
// Also the size of the pieces in which check() hashes a file, so a large file is never held whole.
constexpr size_t kFlushAt = 1 << 16;

std::string named(const std::string& path) { return "the shard file '" + path + "'"; }

// The bytes of a shard file, read by offset.
class Source {
public:
    virtual ~Source() = default;
    virtual uint64_t size() const = 0;
    virtual bool read(uint64_t offset, char* to, size_t n) = 0;
};

class MemorySource final : public Source {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    uint64_t size() const override { return bytes_.size(); }
    bool read(uint64_t offset, char* to, size_t n) override {
        // Compared by subtraction because offset + n could wrap around; the first test keeps the
        // subtraction itself from wrapping.
        if (offset > bytes_.size() || n > bytes_.size() - offset) return false;
        std::memcpy(to, bytes_.data() + offset, n);
        return true;
    }

private:
    std::string_view bytes_;
};

class FileSource final : public Source {
public:
    // Takes over the open file: the destructor closes it, so the caller must not.
    FileSource(std::FILE* file, uint64_t size) : file_(file), size_(size) {}
    ~FileSource() override { std::fclose(file_); }
    uint64_t size() const override { return size_; }
    // Seeks before each read, so calls may come in any order; a short read counts as a failure.
    bool read(uint64_t offset, char* to, size_t n) override {
        return fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0 && std::fread(to, 1, n, file_) == n;
    }

private:
    std::FILE* file_;
    uint64_t size_;
};

// Decodes the index and checks it against itself. indexOffset is where the index begins and so
// also where the last section has to end; the caller has made sure that it is not below
// kHeaderSize.
ShardIndex readIndex(std::string_view bytes, uint64_t indexOffset) {
    ShardBytesReader in(bytes);
    ShardIndex index;
    index.engineVersion = in.text();
    const std::string_view digest = in.bytes(32);
    std::copy(digest.begin(), digest.end(), index.deckDigest.begin());
    index.deckName = in.text();
    index.share.K = static_cast<int32_t>(in.u32());
    index.share.N = static_cast<int32_t>(in.u32());
    if (index.share.N < 1 || index.share.N > MOST_SHARES || index.share.K < 1 || index.share.K > index.share.N) {
        throw MalformedShard("its share is no K of N with 1 <= K <= N <= " + std::to_string(MOST_SHARES));
    }
    const uint32_t count = in.u32();
    // The place where the next section must begin. With sections of 105 and 40 bytes it goes 18,
    // 123, 163, and 163 must then be indexOffset; a gap or an overlap is refused.
    uint64_t end = kHeaderSize;  // sections follow one another
    for (uint32_t k = 0; k < count; ++k) {
        ShardTask t;
        t.task = static_cast<int32_t>(in.u32());
        t.seed = in.i32();
        t.NREP = in.i64();
        t.range.first = in.i64();
        t.range.last = in.i64();
        // The share's replicates lie among the simulation's: 1 <= first and
        // last <= NREP, or none at all (last = first - 1).
        if (t.NREP < 1 || t.NREP > std::numeric_limits<int32_t>::max() || t.range.first < 1 ||
            t.range.first > t.NREP + 1 || t.range.last < t.range.first - 1 || t.range.last > t.NREP) {
            // With NREP = 10, first = 11 and last = 10 pass as an empty share, while first = 11
            // and last = 11 do not.
            throw MalformedShard("a range of replicates outside its simulation's");
        }
        const uint8_t last = in.u8();
        if (last > 1) throw MalformedShard("a flag that is neither 0 nor 1");
        t.holdsLastDataSet = last == 1;
        t.offset = in.u64();
        t.size = in.u64();
        const std::string_view d = in.bytes(32);
        std::copy(d.begin(), d.end(), t.digest.begin());
        // Since end never passes indexOffset, and offset equals end once the first test is passed,
        // the subtraction cannot wrap.
        if (t.offset != end || t.size > indexOffset - t.offset) throw MalformedShard("a section out of its place");
        end = t.offset + t.size;
        // Strictly rising places also rule out the same task twice.
        if (t.task < 1 || (!index.tasks.empty() && t.task <= index.tasks.back().task)) {
            throw MalformedShard("its tasks are not in the order of the deck");
        }
        index.tasks.push_back(t);
    }
    if (end != indexOffset || in.left() != 0) throw MalformedShard("its index does not fill its place");
    return index;
}

// Goes from the cheap tests to the costly one, so that the fault names the plainest reason. The
// format is compared before the checksum: a file of another format is reported as that and not as
// damaged. On return either the index is set or the fault is filled.
ShardFileCheck check(Source& source, const std::string& path) {
    ShardFileCheck result;
    const uint64_t size = source.size();
    // A file shorter than the header is read only as far as it goes. One that breaks off within
    // the mark is then reported as no shard file, one that breaks off after it as cut short.
    std::string head(std::min<uint64_t>(size, kHeaderSize), '\0');
    if (!source.read(0, head.data(), head.size())) {
        result.fault = named(path) + " could not be read";
        return result;
    }
    if (size == 0) {
        result.fault = named(path) + " is empty";
        return result;
    }
    if (!std::string_view(head).starts_with(SHARD_MARK)) {
        result.fault = "'" + path + "' is not a shard file of ortolan (they begin \"ortolan shard\")";
        return result;
    }
    if (size < kHeaderSize + kFooterSize) {
        result.fault = named(path) + " is damaged: it is cut short (" + std::to_string(size) + " bytes)";
        return result;
    }
    const uint32_t format = ShardBytesReader(std::string_view(head).substr(SHARD_MARK.size())).u32();
    if (format != SHARD_FORMAT) {
        result.fault = named(path) + " is of format " + std::to_string(format) + "; this engine reads format " +
                       std::to_string(SHARD_FORMAT);
        return result;
    }
    Sha256 hash;
    std::string chunk(kFlushAt, '\0');
    // All but the checksum itself; the 8 bytes that say where the index begins are covered too.
    const uint64_t hashed = size - 32;
    for (uint64_t at = 0; at < hashed;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(chunk.size(), hashed - at));
        if (!source.read(at, chunk.data(), n)) {
            result.fault = named(path) + " could not be read";
            return result;
        }
        hash.update(std::string_view(chunk.data(), n));
        at += n;
    }
    std::string footer(kFooterSize, '\0');
    if (!source.read(size - kFooterSize, footer.data(), footer.size())) {
        result.fault = named(path) + " could not be read";
        return result;
    }
    const Sha256::Digest sum = hash.digest();
    // The checksum follows the 8 bytes of the index offset. The cast is needed because char may be
    // signed, and a byte of 0x80 or more would then compare unequal.
    if (!std::equal(sum.begin(), sum.end(), footer.begin() + 8,
                    [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); })) {
        result.fault = named(path) +
                       " is damaged: its checksum does not match its contents (it was cut short or changed "
                       "after the shard run wrote it)";
        return result;
    }
    const uint64_t indexOffset = ShardBytesReader(std::string_view(footer).substr(0, 8)).u64();
    try {
        // The size was tested above, so the subtraction cannot wrap. Without this test the length
        // of the index computed next could wrap to a huge allocation.
        if (indexOffset < kHeaderSize || indexOffset > size - kFooterSize) {
            throw MalformedShard("its index is out of its place");
        }
        std::string index(static_cast<size_t>(size - kFooterSize - indexOffset), '\0');
        if (!source.read(indexOffset, index.data(), index.size())) {
            result.fault = named(path) + " could not be read";
            return result;
        }
        result.index = readIndex(index, indexOffset);
    } catch (const MalformedShard& malformed) {
        result.fault = named(path) + " cannot be read: " + malformed.what();
    }
    return result;
}

}  // namespace

// The header goes through emit() so that the checksum covers it and written_ stands at 18 when the
// first section begins.
ShardWriter::ShardWriter(ByteSink& sink) : sink_(sink) {
    std::string header(SHARD_MARK);
    ShardBytesWriter(header).u32(SHARD_FORMAT);
    emit(header);
}

// Keeps the digests, written_ and the buffer in step. Bytes added to the buffer by another way
// would be missing from the checksum and shift every later offset. The section's digest runs only
// between beginTask() and endTask().
void ShardWriter::emit(std::string_view bytes) {
    whole_.update(bytes);
    if (section_) section_->update(bytes);
    written_ += bytes.size();
    buffer_ += bytes;
    if (buffer_.size() >= kFlushAt) flush();
}

void ShardWriter::flush() {
    if (!buffer_.empty()) sink_.write(buffer_);
    buffer_.clear();
}

// Kind and length make a head of 5 bytes, which counts towards the section's size and digest as
// the body does.
void ShardWriter::record(uint8_t kind, const std::string& bytes) {
    std::string head;
    ShardBytesWriter out(head);
    out.u8(kind);
    out.u32(static_cast<uint32_t>(bytes.size()));
    emit(head);
    emit(bytes);
}

// The offset is taken before any record is written. The entry stays the last of tasks_ until the
// next task, which is how lastDataSet() and endTask() find it.
void ShardWriter::beginTask(int32_t task, int32_t seed, int64_t NREP, ReplicateRange range) {
    ShardTask t;
    t.task = task;
    t.seed = seed;
    t.NREP = NREP;
    t.range = range;
    t.offset = written_;
    tasks_.push_back(t);
    section_.emplace();
}

// The record is built in scratch_ first because its length has to be written ahead of it; clearing
// the string lets its memory serve again.
void ShardWriter::replicate(const ReplicateOutcome& outcome, const MemoryResultWriter& lines) {
    scratch_.clear();
    ShardBytesWriter out(scratch_);
    writeReplicate(out, outcome, lines);
    record(kReplicateRecord, scratch_);
}

void ShardWriter::lastDataSet(const CaptureStore& store) {
    scratch_.clear();
    ShardBytesWriter out(scratch_);
    writeDataSet(out, store);
    record(kDataSetRecord, scratch_);
    tasks_.back().holdsLastDataSet = true;
}

// One record with a body of 100 bytes, begun at offset 18, leaves written_ at 123 and a size of
// 105. A share without replicates gives a section of size 0. Needs a beginTask() before it, as
// section_ is empty otherwise.
void ShardWriter::endTask() {
    ShardTask& t = tasks_.back();
    t.size = written_ - t.offset;
    t.digest = section_->digest();
    section_.reset();
}

// To be called once, after the last endTask(): the offset of the index is written_ as the sections
// left it.
void ShardWriter::finish(std::string_view engineVersion, const Sha256::Digest& deckDigest, std::string_view deckName,
                         const Share& share) {
    const uint64_t indexOffset = written_;
    std::string index;
    ShardBytesWriter out(index);
    out.text(engineVersion);
    out.bytes(std::string_view(reinterpret_cast<const char*>(deckDigest.data()), deckDigest.size()));
    out.text(deckName);
    out.u32(static_cast<uint32_t>(share.K));
    out.u32(static_cast<uint32_t>(share.N));
    out.u32(static_cast<uint32_t>(tasks_.size()));
    for (const ShardTask& t : tasks_) {
        out.u32(static_cast<uint32_t>(t.task));
        out.i32(t.seed);
        out.i64(t.NREP);
        out.i64(t.range.first);
        out.i64(t.range.last);
        out.u8(t.holdsLastDataSet ? 1 : 0);
        out.u64(t.offset);
        out.u64(t.size);
        out.bytes(std::string_view(reinterpret_cast<const char*>(t.digest.data()), t.digest.size()));
    }
    out.u64(indexOffset);
    emit(index);
    const Sha256::Digest sum = whole_.digest();
    // Past emit(), since the checksum cannot cover itself; the flush then passes on what is still
    // below the threshold.
    buffer_.append(reinterpret_cast<const char*>(sum.data()), sum.size());
    flush();
}

// The file is closed by hand only until the FileSource takes it over.
ShardFileCheck checkShardFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return {std::nullopt, named(path) + " could not be opened: " + std::strerror(errno)};
    struct stat st {};
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(file);
        return {std::nullopt, named(path) + " is no regular file (a merge reads each shard file twice)"};
    }
    FileSource source(file, static_cast<uint64_t>(st.st_size));
    return check(source, path);
}

ShardFileCheck checkShardBytes(std::string_view bytes, const std::string& path) {
    MemorySource source(bytes);
    return check(source, path);
}

// Starts at the section's offset with its size as the budget of bytes still to read. The
// destructor does not run when a constructor throws, so a failed seek closes the file here.
ShardSectionReader::ShardSectionReader(const std::string& path, const ShardTask& task)
    : left_(task.size), expected_(task.digest) {
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) throw MalformedShard("it could not be opened again: " + std::string(std::strerror(errno)));
    if (fseeko(file_, static_cast<off_t>(task.offset), SEEK_SET) != 0) {
        std::fclose(file_);
        file_ = nullptr;
        throw MalformedShard("it could not be read");
    }
}

ShardSectionReader::~ShardSectionReader() {
    if (file_ != nullptr) std::fclose(file_);
}

// The budget keeps a read from running into the next section, and each byte read enters the
// digest, heads included.
void ShardSectionReader::read(char* to, size_t n) {
    if (n > left_ || std::fread(to, 1, n, file_) != n) throw MalformedShard("it has changed since it was checked");
    left_ -= n;
    hash_.update(std::string_view(to, n));
}

// The length is tested before the string is allocated. In a section of 105 bytes the head leaves
// 100, so a length of 101 is refused.
std::string ShardSectionReader::nextRecord(uint8_t kind) {
    char head[5];
    read(head, sizeof head);
    ShardBytesReader in(std::string_view(head, sizeof head));
    const uint8_t found = in.u8();
    const uint32_t length = in.u32();
    if (found != kind || length > kLongestRecord || length > left_) {
        throw MalformedShard("it has changed since it was checked");
    }
    std::string bytes(length, '\0');
    read(bytes.data(), bytes.size());
    return bytes;
}

// Bytes left over after decoding mean that the length and the contents disagree, so the record is
// refused.
void ShardSectionReader::nextReplicate(ReplicateOutcome& outcome, MemoryResultWriter& lines) {
    const std::string bytes = nextRecord(kReplicateRecord);
    ShardBytesReader in(bytes);
    readReplicate(in, outcome, lines);
    if (in.left() != 0) throw MalformedShard("a replicate's record holds more than a replicate");
}

void ShardSectionReader::lastDataSet(CaptureStore& store) {
    const std::string bytes = nextRecord(kDataSetRecord);
    ShardBytesReader in(bytes);
    readDataSet(in, store);
    if (in.left() != 0) throw MalformedShard("the record of a data set holds more than a data set");
}

// Records are handed out before the digest is known, so what they gave is confirmed only when this
// returns without throwing.
void ShardSectionReader::finish() {
    if (left_ != 0 || hash_.digest() != expected_) throw MalformedShard("it has changed since it was checked");
}

}  // namespace ortolan
