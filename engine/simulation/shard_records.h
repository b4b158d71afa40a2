#pragma once

#include "engine/core/result_writer.h"
#include "engine/data/capture_store.h"
#include "engine/simulation/replicate.h"
#include "engine/simulation/shard_bytes.h"

namespace ortolan {

// What a shard file keeps of one replicate: its outcome as the combine step
// of the replicate stream receives it, before resolveCarried (the generator's
// MODSEL, the test probabilities the replicate set, M(t+1), and of its
// estimate what the carry-over rule and the tallies read: the estimator's
// code, N-hat, SE and both intervals), and the listing lines it wrote, page
// breaks included. A merge reads them back and combines the replicates in
// order as a whole run does, so the listing and the tallies come out the
// same. Nothing else of an Estimate reaches the tallies or the listing of a
// simulation (its notes and details are for the population-estimate task).
void writeReplicate(ShardBytesWriter& out, const ReplicateOutcome& outcome, const MemoryResultWriter& lines);
// Throws MalformedShard when the bytes hold no such record.
void readReplicate(ShardBytesReader& in, ReplicateOutcome& outcome, MemoryResultWriter& lines);

// The data set of a simulation's last replicate, as the engine's capture
// store holds it after the task: t, N, XMAX, YMAX, CAPRD and the N x t
// cells of captures.
void writeDataSet(ShardBytesWriter& out, const CaptureStore& store);
// Into `store`, whose other fields and cells stay; throws MalformedShard.
void readDataSet(ShardBytesReader& in, CaptureStore& store);

}  // namespace ortolan
