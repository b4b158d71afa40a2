// Shard files: a replicate's record reads back as the outcome and the lines
// written, a file reads back as its index, and a damaged file, one of
// another format or none at all is told apart, with the file named.

#include "engine/simulation/shard_file.h"

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/simulation/shard_bytes.h"
#include "engine/simulation/shard_records.h"
#include "tests/support/temp_folder.h"

namespace ortolan {
namespace {

using testing::TempFolder;

// An outcome with every part set: a test that did not run, a probability
// that is not a number, an estimate with one bound found and one not.
ReplicateOutcome fullOutcome() {
    ReplicateOutcome o;
    o.MODSEL = 7;
    o.TSTPRB = {0.25f, std::nullopt, 1.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f, 1e-30f, 0.5f, 0.75f};
    o.RMT1 = 34.0f;
    Estimate& e = o.estimate.emplace(CODE_MTB);
    e.nhat = 41.0f;
    e.se = std::nullopt;
    e.lognormal = Interval::between(35, 60);
    e.profile = {Bound::at(36), Bound::missing()};
    return o;
}

TEST(ShardRecords, AReplicateReadsBackAsItWasWritten) {
    MemoryResultWriter lines;
    lines.line(" Population estimate is         43");
    lines.page();
    lines.line(std::string("1\x00z", 3));
    lines.line("");
    for (const bool estimated : {true, false}) {
        ReplicateOutcome written = fullOutcome();
        if (!estimated) written.estimate.reset();
        std::string bytes;
        ShardBytesWriter out(bytes);
        writeReplicate(out, written, lines);

        ShardBytesReader in(bytes);
        ReplicateOutcome read;
        MemoryResultWriter readLines;
        readReplicate(in, read, readLines);
        EXPECT_EQ(in.left(), 0u);
        EXPECT_EQ(read.MODSEL, 7);
        for (size_t k = 0; k < read.TSTPRB.size(); ++k) {
            ASSERT_EQ(read.TSTPRB[k].has_value(), written.TSTPRB[k].has_value()) << k;
            if (read.TSTPRB[k]) {
                EXPECT_EQ(std::bit_cast<uint32_t>(*read.TSTPRB[k]), std::bit_cast<uint32_t>(*written.TSTPRB[k])) << k;
            }
        }
        EXPECT_EQ(read.RMT1, 34.0f);
        ASSERT_EQ(read.estimate.has_value(), estimated);
        if (estimated) {
            EXPECT_EQ(read.estimate->number, CODE_MTB);
            EXPECT_EQ(read.estimate->nhat, std::optional<float>(41.0f));
            EXPECT_FALSE(read.estimate->se.has_value());
            // What the tallies take from it: the carry-over rule's results.
            const HeldResults held{1.0f, 2.0f, 3, 4};
            const HeldResults a = carryOver(held, *read.estimate), b = carryOver(held, *written.estimate);
            EXPECT_EQ(a.NHAT, b.NHAT);
            EXPECT_EQ(a.SE, b.SE);
            EXPECT_EQ(a.LOWER, b.LOWER);
            EXPECT_EQ(a.UPPER, b.UPPER);
            EXPECT_EQ(read.estimate->profile.upper.state, BoundState::notFound);
            EXPECT_EQ(read.estimate->lognormal.lower.value, 35);
        }
        EXPECT_EQ(readLines.lines(), lines.lines());

        // Cut short anywhere, the record is refused, never read past its end.
        for (size_t n = 0; n < bytes.size(); ++n) {
            ShardBytesReader cut(std::string_view(bytes).substr(0, n));
            EXPECT_THROW(readReplicate(cut, read, readLines), MalformedShard) << n << " bytes";
        }
    }
}

TEST(ShardRecords, ADataSetReadsBackAsItWasWritten) {
    CaptureStore written;
    written.NOCC = 5;
    written.NANIM = 3;
    written.XMAX = 1.0f;
    written.YMAX = 2.5f;
    written.CAPRD = true;
    for (int32_t k = 1; k <= 15; ++k) {
        written.XCAP(k) = static_cast<float>(k % 2);
        written.YCAP(k) = static_cast<float>(k) / 4.0f;
    }
    std::string bytes;
    ShardBytesWriter out(bytes);
    writeDataSet(out, written);
    EXPECT_EQ(bytes.size(), 4 + 4 + 4 + 4 + 1 + 2 * 15 * 4u);

    CaptureStore read;
    read.XCAP(16) = 9.0f;  // cells past N x t stay as they were
    ShardBytesReader in(bytes);
    readDataSet(in, read);
    EXPECT_EQ(read.NOCC, 5);
    EXPECT_EQ(read.NANIM, 3);
    EXPECT_EQ(read.YMAX, 2.5f);
    EXPECT_TRUE(read.CAPRD);
    for (int32_t k = 1; k <= 15; ++k) {
        EXPECT_EQ(read.XCAP(k), written.XCAP(k)) << k;
        EXPECT_EQ(read.YCAP(k), written.YCAP(k)) << k;
    }
    EXPECT_EQ(read.XCAP(16), 9.0f);

    // More cells than the capture store holds are refused.
    std::string large;
    ShardBytesWriter big(large);
    big.i32(18);
    big.i32(500);
    ShardBytesReader tooLarge(large);
    EXPECT_THROW(readDataSet(tooLarge, read), MalformedShard);
}

// A file of two tasks, the second holding the last data set.
std::string shardBytes(const std::string& version = "0.1.0") {
    std::string bytes;
    TextSink sink(bytes);
    ShardWriter writer(sink);
    MemoryResultWriter lines;
    lines.line(" a line");
    writer.beginTask(2, 4711, 23, {4, 6});
    for (int r = 4; r <= 6; ++r) writer.replicate(fullOutcome(), lines);
    writer.endTask();
    writer.beginTask(5, 99, 4, {2, 4});
    for (int r = 2; r <= 4; ++r) writer.replicate(fullOutcome(), lines);
    CaptureStore store;
    store.NOCC = 2;
    store.NANIM = 2;
    writer.lastDataSet(store);
    writer.endTask();
    writer.finish(version, Sha256::of("deck"), "study.inp", Share{2, 3});
    return bytes;
}

TEST(ShardFile, AFileReadsBackAsItsIndexAndSections) {
    const TempFolder folder;
    const std::string path = folder.write("a.shard", shardBytes());
    const ShardFileCheck checked = checkShardFile(path);
    ASSERT_TRUE(checked.index.has_value()) << checked.fault;
    const ShardIndex& index = *checked.index;
    EXPECT_EQ(index.engineVersion, "0.1.0");
    EXPECT_EQ(index.deckDigest, Sha256::of("deck"));
    EXPECT_EQ(index.deckName, "study.inp");
    EXPECT_EQ(index.share.K, 2);
    EXPECT_EQ(index.share.N, 3);
    ASSERT_EQ(index.tasks.size(), 2u);
    EXPECT_EQ(index.tasks[0].task, 2);
    EXPECT_EQ(index.tasks[0].seed, 4711);
    EXPECT_EQ(index.tasks[0].NREP, 23);
    EXPECT_EQ(index.tasks[0].range.first, 4);
    EXPECT_EQ(index.tasks[0].range.last, 6);
    EXPECT_FALSE(index.tasks[0].holdsLastDataSet);
    EXPECT_TRUE(index.tasks[1].holdsLastDataSet);
    EXPECT_EQ(index.tasks[0].offset, SHARD_MARK.size() + 4);
    EXPECT_EQ(index.tasks[1].offset, index.tasks[0].offset + index.tasks[0].size);

    ShardSectionReader reader(path, index.tasks[1]);
    ReplicateOutcome outcome;
    MemoryResultWriter lines;
    for (int r = 2; r <= 4; ++r) reader.nextReplicate(outcome, lines);
    EXPECT_EQ(lines.lines(), std::vector<std::string>{" a line"});
    CaptureStore store;
    reader.lastDataSet(store);
    EXPECT_EQ(store.NANIM, 2);
    EXPECT_NO_THROW(reader.finish());
}

// Every fault found is named with the file; a byte changed anywhere is
// found by the checksum.
TEST(ShardFile, ADamagedFileOrNoShardFileIsToldApart) {
    const std::string whole = shardBytes();
    const auto faultOf = [](const std::string& bytes) { return checkShardBytes(bytes, "x.shard").fault; };
    EXPECT_EQ(faultOf(""), "the shard file 'x.shard' is empty");
    EXPECT_EQ(faultOf("task simulate\n"), "'x.shard' is not a shard file of ortolan (they begin \"ortolan shard\")");
    EXPECT_EQ(faultOf(whole.substr(0, 30)), "the shard file 'x.shard' is damaged: it is cut short (30 bytes)");
    const std::string checksum =
        "the shard file 'x.shard' is damaged: its checksum does not match its contents (it was cut short or "
        "changed after the shard run wrote it)";
    EXPECT_EQ(faultOf(whole.substr(0, whole.size() - 1)), checksum);
    EXPECT_EQ(faultOf(whole + "x"), checksum);
    for (size_t at = SHARD_MARK.size() + 4; at < whole.size(); at += 7) {
        std::string damaged = whole;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
        EXPECT_EQ(faultOf(damaged), checksum) << "byte " << at;
    }
    // A later format, with a checksum of its own.
    std::string later = whole.substr(0, whole.size() - 32);
    later[SHARD_MARK.size()] = 2;
    const Sha256::Digest sum = Sha256::of(later);
    later.append(reinterpret_cast<const char*>(sum.data()), sum.size());
    EXPECT_EQ(faultOf(later), "the shard file 'x.shard' is of format 2; this engine reads format 1");
    EXPECT_EQ(checkShardFile("/no/such/x.shard").fault,
              "the shard file '/no/such/x.shard' could not be opened: No such file or directory");
}

// An index whose range of replicates lies outside its simulation's (a file
// written by no shard run, with a checksum of its own) is refused whole,
// before a count of its replicates is formed.
TEST(ShardFile, ARangeOutsideItsSimulationIsRefused) {
    const struct {
        int64_t NREP;
        ReplicateRange range;
    } cases[] = {{23, {30, 32}}, {23, {0, 2}}, {23, {-9223372036854775807 - 1, 9223372036854775807}},
                 {23, {4, 2}},   {0, {1, 0}},  {9223372036854775807, {1, 9223372036854775807}}};
    for (const auto& c : cases) {
        std::string bytes;
        TextSink sink(bytes);
        ShardWriter writer(sink);
        writer.beginTask(2, 4711, c.NREP, c.range);
        writer.endTask();
        writer.finish("0.1.0", Sha256::of("deck"), "study.inp", Share{1, 1});
        const ShardFileCheck checked = checkShardBytes(bytes, "x.shard");
        EXPECT_FALSE(checked.index.has_value()) << c.range.first << ".." << c.range.last;
        EXPECT_NE(checked.fault.find("a range of replicates outside its simulation's"), std::string::npos)
            << checked.fault;
    }
}

// A section that changed after its file was checked is found as it is read.
TEST(ShardFile, ASectionThatChangedIsFoundWhenRead) {
    const TempFolder folder;
    const std::string path = folder.write("a.shard", shardBytes());
    const ShardIndex index = *checkShardFile(path).index;
    std::string changed = shardBytes();
    changed[static_cast<size_t>(index.tasks[0].offset) + 20] ^= 0x01;
    folder.write("a.shard", changed);
    ShardSectionReader reader(path, index.tasks[0]);
    ReplicateOutcome outcome;
    MemoryResultWriter lines;
    EXPECT_THROW(
        {
            for (int r = 4; r <= 6; ++r) reader.nextReplicate(outcome, lines);
            reader.finish();
        },
        MalformedShard);
}

}  // namespace
}  // namespace ortolan
