#include "engine/simulation/replicate_stream.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/simulation/xgen.h"

namespace ortolan {

namespace {

// Replicates taken ahead of the one being combined, per worker: enough to
// run on past a replicate that takes far longer than the others, and fewer
// when the replicates print, to bound the listing lines held.
constexpr int64_t kWindowPerWorker = 256;
constexpr int64_t kPrintingWindowPerWorker = 32;
// How long the caller looks for the next replicate to combine before it
// goes to sleep: replicates are often done microseconds apart, while a
// sleeping thread can take much longer to be woken on a busy machine.
constexpr auto kWatchBeforeSleeping = std::chrono::microseconds(50);

// What one replicate leaves until it is combined. `done` is set (under the
// stream's mutex) once the rest is written, and may be watched without it.
struct Entry {
    MemoryResultWriter out;
    ReplicateOutcome outcome;
    std::atomic<bool> done = false;
};

// A worker's own data set and statistics.
struct WorkArea {
    CaptureStore store;
    Stats stats;
    int32_t MODSEL = 0;
};

void generate(const SimulationStructure& sc, const Title& DATLBL, RANDOM& random, WorkArea& w,
              MemoryResultWriter& out) {
    w.store.NOCC = sc.t;
    w.store.NANIM = sc.N;
    w.store.DATLBL = DATLBL;
    out.clear();
    XGEN(sc, random, w.store, w.MODSEL, out);
}

class Stream {
public:
    // With `draws`, the number of uniforms of every data set, each worker
    // generates its replicates from a generator jumped ahead to their place
    // in the stream, side by side with the others; without it, the data sets
    // are generated one at a time, in replicate order, from `random`.
    Stream(const SimulationStructure& sc, const Title& DATLBL, const ReplicateSetup& setup, RANDOM& random,
           std::optional<uint64_t> draws, int64_t count, int64_t window, LastReplicate& last)
        : sc_(sc),
          DATLBL_(DATLBL),
          setup_(setup),
          random_(random),
          start_(random),
          draws_(draws),
          count_(count),
          ring_(static_cast<size_t>(window)),
          last_(last) {}

    ~Stream() { stopAndJoin(); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Starts up to `threads` worker threads.
    void start(int32_t threads) {
        for (int32_t k = 0; k < threads; ++k) {
            try {
                threads_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }

    // Combines the replicates in order on the calling thread, which is one of
    // the workers: whenever the next replicate to combine is not yet done it
    // works on one of its own, if one can be taken at once (so it works
    // while the threads start up, which on a busy machine can take
    // milliseconds, and a stream whose threads could not be started still
    // runs); else it waits for that replicate.
    void combineInOrder(const std::function<void(ReplicateOutcome&, const MemoryResultWriter&)>& combine) {
        auto own = std::make_unique<WorkArea>();
        for (int64_t r = 1; r <= count_;) {
            Entry& entry = slot(r);
            bool ready = false;
            {
                std::lock_guard lock(mutex_);
                if (error_ != nullptr) break;
                ready = entry.done;
            }
            if (ready) {
                // The entry is the caller's alone until `combined_` moves past it.
                combine(entry.outcome, entry.out);
                {
                    std::lock_guard lock(mutex_);
                    entry.done = false;
                    combined_ = r;
                }
                // One more replicate fits in the window: one taker may go on.
                take_cv_.notify_one();
                ++r;
                continue;
            }
            if (runOne(*own, false)) continue;
            if (watch(entry)) continue;
            std::unique_lock lock(mutex_);
            combined_cv_.wait(lock, [&] { return entry.done || error_ != nullptr; });
        }
        stopAndJoin();
        if (error_ != nullptr) std::rethrow_exception(error_);
        if (draws_) random_.skip(*draws_, static_cast<uint64_t>(count_));
    }

private:
    // Takes the lock, trying for kWatchBeforeSleeping before it waits to be
    // woken: the generator is held for short turns, one after another.
    static void lockSoon(std::unique_lock<std::mutex>& lock) {
        const auto until = std::chrono::steady_clock::now() + kWatchBeforeSleeping;
        while (!lock.try_lock()) {
            if (std::chrono::steady_clock::now() >= until) {
                lock.lock();
                return;
            }
            std::this_thread::yield();
        }
    }

    // Whether the entry is done within kWatchBeforeSleeping, giving the
    // processor away meanwhile.
    static bool watch(const Entry& entry) {
        const auto until = std::chrono::steady_clock::now() + kWatchBeforeSleeping;
        while (!entry.done.load(std::memory_order_acquire)) {
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::yield();
        }
        return true;
    }

    Entry& slot(int64_t r) { return ring_[static_cast<size_t>((r - 1) % static_cast<int64_t>(ring_.size()))]; }

    void work() {
        auto w = std::make_unique<WorkArea>();
        while (runOne(*w, true)) {
        }
    }

    // Takes the next replicate, generates and evaluates it on `w`, and marks
    // it done; false when none was taken: none is left, the stream stops (an
    // error included), or, when not `waiting`, the window or the generator is
    // not free at once.
    bool runOne(WorkArea& w, bool waiting) {
        int64_t r = 0;
        Entry* entry = nullptr;
        try {
            if (draws_) {
                r = take(waiting);
                if (r == 0) return false;
                entry = &slot(r);
                generateJumped(r, w, entry->out);
            } else {
                // Data sets are generated one at a time, in replicate order.
                std::unique_lock generating(generation_, std::defer_lock);
                if (waiting)
                    lockSoon(generating);
                else if (!generating.try_lock())
                    return false;
                r = take(waiting);
                if (r == 0) return false;
                entry = &slot(r);
                generate(sc_, DATLBL_, random_, w, entry->out);
            }
            entry->outcome = evaluateReplicate(setup_, w.store, w.MODSEL, w.stats, entry->out);
            if (r == count_) {
                last_.store = w.store;
                last_.stats = w.stats;
            }
        } catch (...) {
            fail(std::current_exception());
            return false;
        }
        bool awaited = false;  // the replicate the caller waits for, the next to combine
        {
            std::lock_guard lock(mutex_);
            entry->done = true;
            awaited = r == combined_ + 1;
        }
        if (awaited) combined_cv_.notify_one();
        return true;
    }

    // The next replicate to generate, once the window has room for it (or,
    // when not `waiting`, if it has room now); 0 when there is none.
    int64_t take(bool waiting) {
        std::unique_lock lock(mutex_);
        const auto free = [&] {
            return stop_ || next_ > count_ || next_ <= combined_ + static_cast<int64_t>(ring_.size());
        };
        if (waiting) take_cv_.wait(lock, free);
        if (stop_ || next_ > count_ || !free()) return 0;
        return next_++;
    }

    // Replicate r from the stream jumped ahead past the draws of the r - 1
    // before it; the generator must then stand where the jump past r data
    // sets leaves it, or the count of draws was wrong.
    void generateJumped(int64_t r, WorkArea& w, MemoryResultWriter& out) const {
        RANDOM random = start_;
        random.skip(*draws_, static_cast<uint64_t>(r - 1));
        generate(sc_, DATLBL_, random, w, out);
        RANDOM after = start_;
        after.skip(*draws_, static_cast<uint64_t>(r));
        if (random.SEED() != after.SEED()) {
            throw std::logic_error("simulation: a data set drew another number of uniforms than its structure gives");
        }
    }

    void fail(std::exception_ptr error) {
        {
            std::lock_guard lock(mutex_);
            if (error_ == nullptr) error_ = error;
            stop_ = true;
        }
        take_cv_.notify_all();
        combined_cv_.notify_all();
    }

    void stopAndJoin() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        take_cv_.notify_all();
        for (std::thread& t : threads_) {
            if (t.joinable()) t.join();
        }
    }

    const SimulationStructure& sc_;
    const Title& DATLBL_;
    const ReplicateSetup& setup_;
    RANDOM& random_;
    const RANDOM start_;                   // the stream's state before the first data set
    const std::optional<uint64_t> draws_;  // uniforms per data set, when the same for all
    const int64_t count_;
    std::vector<Entry> ring_;
    LastReplicate& last_;

    std::mutex generation_;                // held while a data set is generated from random_
    std::mutex mutex_;                     // guards the rest
    int64_t next_ = 1;                     // the next replicate to generate
    std::condition_variable take_cv_;      // the window has room for the next replicate
    std::condition_variable combined_cv_;  // a replicate is done
    int64_t combined_ = 0;                 // replicates combined so far
    bool stop_ = false;
    std::exception_ptr error_;
    std::vector<std::thread> threads_;
};

void streamOnThisThread(const SimulationStructure& sc, const Title& DATLBL, const ReplicateSetup& setup, RANDOM& random,
                        int64_t count, const std::function<void(ReplicateOutcome&, const MemoryResultWriter&)>& combine,
                        LastReplicate& last) {
    auto w = std::make_unique<WorkArea>();
    Entry entry;
    for (int64_t r = 1; r <= count; ++r) {
        generate(sc, DATLBL, random, *w, entry.out);
        entry.outcome = evaluateReplicate(setup, w->store, w->MODSEL, w->stats, entry.out);
        combine(entry.outcome, entry.out);
    }
    last.store = w->store;
    last.stats = w->stats;
}

// Brings the stream past the first `count` data sets: jumped ahead when
// every data set draws the same number of uniforms, else generated one
// after another, as a whole run generates them, and dropped (their capture
// matrices, which draw nothing, are not printed).
void passOver(const SimulationStructure& sc, const Title& DATLBL, RANDOM& random, int64_t count) {
    if (count <= 0) return;
    if (const std::optional<uint64_t> draws = drawsPerDataSet(sc)) {
        random.skip(*draws, static_cast<uint64_t>(count));
        return;
    }
    auto unprinted = std::make_unique<SimulationStructure>(sc);
    unprinted->XMPRT = false;
    auto w = std::make_unique<WorkArea>();
    MemoryResultWriter out;
    for (int64_t r = 1; r <= count; ++r) generate(*unprinted, DATLBL, random, *w, out);
}

}  // namespace

void streamReplicates(const SimulationStructure& structure, const Title& DATLBL, const ReplicateSetup& setup,
                      RANDOM& random, ReplicateRange range, int32_t workers,
                      const std::function<void(ReplicateOutcome&, const MemoryResultWriter&)>& combine,
                      LastReplicate& last) {
    if (range.count() == 0) return;
    passOver(structure, DATLBL, random, range.first - 1);
    streamReplicates(structure, DATLBL, setup, random, range.count(), workers, combine, last);
}

void streamReplicates(const SimulationStructure& structure, const Title& DATLBL, const ReplicateSetup& setup,
                      RANDOM& random, int64_t count, int32_t workers,
                      const std::function<void(ReplicateOutcome&, const MemoryResultWriter&)>& combine,
                      LastReplicate& last) {
    const int64_t threads = std::min<int64_t>(workers, count);
    if (threads > 1) {
        const int64_t perWorker = setup.io.PRINT ? kPrintingWindowPerWorker : kWindowPerWorker;
        const int64_t window = std::min<int64_t>(count, perWorker * threads);
        Stream stream(structure, DATLBL, setup, random, drawsPerDataSet(structure), count, window, last);
        stream.start(static_cast<int32_t>(threads - 1));  // the caller is the last worker
        stream.combineInOrder(combine);
        return;
    }
    streamOnThisThread(structure, DATLBL, setup, random, count, combine, last);
}

}  // namespace ortolan
