// Fuzzes the reading of shard files, which a merge takes from wherever the
// shard runs left them: arbitrary bytes, followed by their own SHA-256 so
// that the checksum holds and the index and the records are read (a
// damaged file is refused by its checksum before that). Whatever the
// bytes, the file is refused with a reason that names it, or its index is
// read and every section reads to its end or is refused as malformed;
// nothing is read outside the file, and no record asks for more memory
// than the file holds.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/simulation/shard_bytes.h"
#include "engine/simulation/shard_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ortolan;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const Sha256::Digest sum = Sha256::of(bytes);
    bytes.append(reinterpret_cast<const char*>(sum.data()), sum.size());
    const ShardFileCheck checked = checkShardBytes(bytes, "fuzz.shard");
    if (!checked.index) {
        if (checked.fault.find("'fuzz.shard'") == std::string::npos) std::abort();  // the reason names the file
        return 0;
    }
    // The sections are read from a file, as a merge reads them.
    const int fd = memfd_create("fuzz.shard", 0);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    for (const ShardTask& task : checked.index->tasks) {
        try {
            ShardSectionReader reader(path, task);
            ReplicateOutcome outcome;
            MemoryResultWriter lines;
            for (int64_t r = 0; r < task.range.count() && r < 100000; ++r) reader.nextReplicate(outcome, lines);
            if (task.holdsLastDataSet) {
                CaptureStore store;
                reader.lastDataSet(store);
            }
            reader.finish();
        } catch (const MalformedShard&) {
            // Refused as malformed: what a merge reports and ends on.
        }
    }
    close(fd);
    return 0;
}
