/*
 * Checks that a group of shard files makes up one whole study, then hands out its replicates in
 * order. ShardSet reads every file's index, compares them with the deck and with each other, and
 * builds for each task a list of pieces in share order, whatever order the files were named in.
 * MergedReplicates walks one task's pieces: next is called once per replicate, then lastDataSet
 * while the final piece is still open. It keeps a reference to its MergedTask, so the ShardSet
 * must outlive it and not be opened again meanwhile.
 */
#include "engine/simulation/shard_set.h"

#include <algorithm>

#include "engine/core/early_end.h"
#include "engine/simulation/shard_bytes.h"

namespace ortolan {

namespace {

std::string quoted(const std::string& path) { return "'" + path + "'"; }

std::string shareText(const Share& share) { return std::to_string(share.K) + " of " + std::to_string(share.N); }

// "3", "3 and 5", "3, 5 and 6", cut short after ten.
std::string listed(const std::vector<int32_t>& numbers) {
    std::string text;
    const size_t shown = std::min<size_t>(numbers.size(), 10);
    for (size_t k = 0; k < shown; ++k) {
        // "and" joins the last number only when none is cut. Twelve numbers give ten joined by
        // commas, then " and 2 more".
        if (k > 0) text += k + 1 == shown && shown == numbers.size() ? " and " : ", ";
        text += std::to_string(numbers[k]);
    }
    if (shown < numbers.size()) text += " and " + std::to_string(numbers.size() - shown) + " more";
    return text;
}

}  // namespace

std::optional<std::string> ShardSet::open(std::span<const std::string> paths, const Expected& expected) {
    // indexes[i] belongs to paths[i], because the loop returns at the first file without an index;
    // the messages below name files by that position.
    std::vector<ShardIndex> indexes;
    for (const std::string& path : paths) {
        ShardFileCheck checked = checkShardFile(path);
        if (!checked.index) return checked.fault;
        indexes.push_back(std::move(*checked.index));
    }
    // Must come before indexes.front() below, which needs at least one entry.
    if (indexes.empty()) return std::string("no shard file was named to merge");

    for (size_t i = 0; i < indexes.size(); ++i) {
        if (indexes[i].engineVersion != expected.engineVersion) {
            return "the shard file " + quoted(paths[i]) + " was written by ortolan " + indexes[i].engineVersion +
                   " and this is ortolan " + expected.engineVersion +
                   ": a merge takes shards of its own version, whose arithmetic it repeats";
        }
    }
    // The seeds first: shards of one deck whose seed= was changed between
    // runs are told apart from shards of another deck.
    const ShardIndex& first = indexes.front();
    for (size_t i = 1; i < indexes.size(); ++i) {
        for (const ShardTask& a : first.tasks) {
            // Tasks are paired by number, not position, since the lists have not yet been shown to
            // match. A task found in only one of the two files is left to the comparison of task
            // lists further down.
            for (const ShardTask& b : indexes[i].tasks) {
                if (a.task == b.task && a.seed != b.seed) {
                    return "the shard files " + quoted(paths.front()) + " and " + quoted(paths[i]) + " ran task " +
                           std::to_string(a.task) +
                           " of the deck, a simulation, with other seeds (seed=" + std::to_string(a.seed) +
                           " and seed=" + std::to_string(b.seed) + "): they are shards of different studies";
                }
            }
        }
    }
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (indexes[i].deckDigest != expected.deckDigest) {
            return "the shard file " + quoted(paths[i]) + " is a shard of another deck than " +
                   quoted(expected.deckName) + " (the deck it ran, " + quoted(indexes[i].deckName) +
                   ", held other bytes): shards are merged with the deck they ran";
        }
    }

    // Every share of one split, once.
    const int32_t N = first.share.N;
    // Entry K is the position in paths of the file that holds share K, or -1 while none does.
    // Entry 0 stays unused because shares count from 1.
    std::vector<int32_t> byShare(static_cast<size_t>(N) + 1, -1);
    for (size_t i = 0; i < indexes.size(); ++i) {
        const Share& share = indexes[i].share;
        // Tested before byShare is indexed, because the table is sized for the first file's N.
        if (share.N != N) {
            return "the shard file " + quoted(paths[i]) + " is share " + shareText(share) + " and " +
                   quoted(paths.front()) + " share " + shareText(first.share) +
                   ": the shards of one merge split the study into the same number of shares";
        }
        int32_t& holder = byShare[static_cast<size_t>(share.K)];
        if (holder >= 0) {
            return "the shard files " + quoted(paths[static_cast<size_t>(holder)]) + " and " + quoted(paths[i]) +
                   " are both share " + shareText(share) + "; each share is merged once";
        }
        holder = static_cast<int32_t>(i);
    }
    // With N = 4 and files for shares 1 and 3, this collects 2 and 4, and the message begins
    // "shares 2 and 4 of 4 are missing: 2 shard files were given".
    std::vector<int32_t> missing;
    for (int32_t K = 1; K <= N; ++K) {
        if (byShare[static_cast<size_t>(K)] < 0) missing.push_back(K);
    }
    if (!missing.empty()) {
        return std::string(missing.size() == 1 ? "share " : "shares ") + listed(missing) + " of " + std::to_string(N) +
               (missing.size() == 1 ? " is" : " are") + " missing: " + std::to_string(indexes.size()) + " shard file" +
               (indexes.size() == 1 ? " was" : "s were") + " given, and the merge needs all " + std::to_string(N);
    }

    // The same tasks in every share, each share holding its own replicates.
    shares_ = N;
    // The members are filled while the last checks run, so a fault found below leaves them
    // incomplete. They describe a merge only when open returns nothing.
    tasks_.clear();
    for (const ShardTask& t : first.tasks) tasks_.push_back({t.task, t.seed, t.NREP, {}});
    // Going by share number puts share K at pieces[K - 1], which MergedReplicates relies on to
    // read replicates in order.
    for (int32_t K = 1; K <= N; ++K) {
        const size_t i = static_cast<size_t>(byShare[static_cast<size_t>(K)]);
        const ShardIndex& index = indexes[i];
        // Equal sizes are required first, so that index.tasks[k] exists for every k below.
        if (index.tasks.size() != tasks_.size()) {
            return "the shard files " + quoted(paths.front()) + " and " + quoted(paths[i]) +
                   " hold other simulate tasks of the deck";
        }
        for (size_t k = 0; k < tasks_.size(); ++k) {
            const ShardTask& t = index.tasks[k];
            MergedTask& merged = tasks_[k];
            // Seeds need no test here: a task that is also in the first file had its seed compared
            // above.
            if (t.task != merged.task || t.NREP != merged.NREP) {
                return "the shard files " + quoted(paths.front()) + " and " + quoted(paths[i]) +
                       " hold other simulate tasks of the deck";
            }
            const ReplicateRange range = replicatesOfShare(index.share, t.NREP);
            // Only the share whose range ends at NREP holds the last data set: with NREP = 10, a
            // range of 6 to 10 does and 1 to 5 does not. An empty range never does, whatever its
            // last value.
            const bool last = range.count() > 0 && range.last == t.NREP;
            if (t.range.first != range.first || t.range.last != range.last || t.holdsLastDataSet != last) {
                return "the shard file " + quoted(paths[i]) + " cannot be read: share " + shareText(index.share) +
                       " of task " + std::to_string(t.task) + " of the deck holds other replicates than " +
                       std::to_string(range.first) + " to " + std::to_string(range.last);
            }
            merged.pieces.push_back({paths[i], t});
        }
    }
    return std::nullopt;
}

const MergedTask* ShardSet::task(int32_t task) const {
    for (const MergedTask& t : tasks_) {
        // The pointer leads into tasks_, so another call of open makes it invalid.
        if (t.task == task) return &t;
    }
    return nullptr;
}

MergedReplicates::MergedReplicates(const MergedTask& task) : task_(task) {}

MergedReplicates::~MergedReplicates() = default;

void MergedReplicates::changed(const std::string& what) const {
    // piece_ equals the number of pieces once openPiece has run past the end; the message then
    // names the last file. The task must have at least one piece.
    const std::string& path = task_.pieces[std::min(piece_, task_.pieces.size() - 1)].path;
    throw EarlyEnd("the shard file '" + path + "' cannot be merged: " + what);
}

void MergedReplicates::openPiece() {
    // Shares of no replicates are passed over.
    while (piece_ < task_.pieces.size() && task_.pieces[piece_].shard.range.count() == 0) ++piece_;
    // Reached when next is called more often than the pieces have replicates.
    if (piece_ == task_.pieces.size()) changed("the shards hold fewer replicates than the task runs");
    try {
        reader_ = std::make_unique<ShardSectionReader>(task_.pieces[piece_].path, task_.pieces[piece_].shard);
    } catch (const MalformedShard& malformed) {
        changed(malformed.what());
    }
    leftInPiece_ = task_.pieces[piece_].shard.range.count();
}

void MergedReplicates::next(ReplicateOutcome& outcome, MemoryResultWriter& lines) {
    try {
        // A used-up piece is closed on the following call, not after its last replicate. With
        // pieces 1 to 5 and 6 to 10, the sixth call closes the first and opens the second; after
        // the tenth, the reader stays open for lastDataSet.
        if (reader_ && leftInPiece_ == 0) {
            // The piece that holds the last data set holds the last replicate.
            if (task_.pieces[piece_].shard.holdsLastDataSet) changed("the task runs more replicates than it holds");
            reader_->finish();
            reader_.reset();
            ++piece_;
        }
        // True on the first call and after a piece was closed just above.
        if (!reader_) openPiece();
        reader_->nextReplicate(outcome, lines);
        --leftInPiece_;
    } catch (const MalformedShard& malformed) {
        changed(malformed.what());
    }
}

void MergedReplicates::lastDataSet(CaptureStore& store) {
    try {
        // The data set can be read only from the open final piece, after its last replicate. Since
        // reader_ is reset below, a second call ends here.
        if (!reader_ || leftInPiece_ != 0 || !task_.pieces[piece_].shard.holdsLastDataSet) {
            changed("the last replicate's data set is not where the index says");
        }
        reader_->lastDataSet(store);
        reader_->finish();
        reader_.reset();
    } catch (const MalformedShard& malformed) {
        changed(malformed.what());
    }
}

}  // namespace ortolan
