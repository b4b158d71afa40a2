#include "engine/simulation/replicate_stream.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/simulation/xgen.h"

namespace ortolan {

namespace {

constexpr int64_t kWindowPerWorker = 32;

// What one replicate leaves until it is combined.
struct Entry {
    MemoryResultWriter out;
    ReplicateOutcome outcome;
    bool done = false;
};

// A worker's own data set and statistics.
struct WorkArea {
    CaptureStore store;
    Stats stats;
    int32_t MODSEL = 0;
};

void generate(const SimulationStructure& sc, const Title& DATLBL, RANDOM& random, WorkArea& w, MemoryResultWriter& out) {
    w.store.NOCC = sc.t;
    w.store.NANIM = sc.N;
    w.store.DATLBL = DATLBL;
    out.clear();
    XGEN(sc, random, w.store, w.MODSEL, out);
}

class Stream {
public:
    Stream(const SimulationStructure& sc, const Title& DATLBL, const ReplicateSetup& setup, RANDOM& random,
           int64_t count, int64_t window, LastReplicate& last)
        : sc_(sc), DATLBL_(DATLBL), setup_(setup), random_(random), count_(count), ring_(static_cast<size_t>(window)),
          last_(last) {}

    ~Stream() { stopAndJoin(); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Starts up to `workers` threads; returns how many run.
    int32_t start(int32_t workers) {
        for (int32_t k = 0; k < workers; ++k) {
            try {
                threads_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                break;
            }
        }
        return static_cast<int32_t>(threads_.size());
    }

    void combineInOrder(const std::function<void(ReplicateOutcome&, const MemoryResultWriter&)>& combine) {
        for (int64_t r = 1; r <= count_; ++r) {
            Entry& entry = slot(r);
            {
                std::unique_lock lock(mutex_);
                combined_cv_.wait(lock, [&] { return entry.done || error_ != nullptr; });
                if (error_ != nullptr) break;
            }
            // The entry is the caller's alone until `combined_` moves past it.
            combine(entry.outcome, entry.out);
            {
                std::lock_guard lock(mutex_);
                entry.done = false;
                combined_ = r;
            }
            // Only the worker that holds the generation lock can be waiting.
            take_cv_.notify_one();
        }
        stopAndJoin();
        if (error_ != nullptr) std::rethrow_exception(error_);
    }

private:
    Entry& slot(int64_t r) { return ring_[static_cast<size_t>((r - 1) % static_cast<int64_t>(ring_.size()))]; }

    void work() {
        auto w = std::make_unique<WorkArea>();
        for (;;) {
            int64_t r = 0;
            Entry* entry = nullptr;
            {
                // Data sets are generated one at a time, in replicate order.
                std::lock_guard generating(generation_);
                {
                    std::unique_lock lock(mutex_);
                    take_cv_.wait(lock, [&] {
                        return stop_ || next_ > count_ || next_ <= combined_ + static_cast<int64_t>(ring_.size());
                    });
                    if (stop_ || next_ > count_) return;
                }
                r = next_++;
                entry = &slot(r);
                try {
                    generate(sc_, DATLBL_, random_, *w, entry->out);
                } catch (...) {
                    fail(std::current_exception());
                    return;
                }
            }
            try {
                entry->outcome = evaluateReplicate(setup_, w->store, w->MODSEL, w->stats, entry->out);
                if (r == count_) {
                    last_.store = w->store;
                    last_.stats = w->stats;
                }
            } catch (...) {
                fail(std::current_exception());
                return;
            }
            {
                std::lock_guard lock(mutex_);
                entry->done = true;
            }
            combined_cv_.notify_one();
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
    const int64_t count_;
    std::vector<Entry> ring_;
    LastReplicate& last_;

    std::mutex generation_;                // held while a data set is generated; guards random_ and next_
    int64_t next_ = 1;                     // the next replicate to generate
    std::mutex mutex_;                     // guards the rest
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

}  // namespace

void streamReplicates(const SimulationStructure& structure, const Title& DATLBL, const ReplicateSetup& setup,
                      RANDOM& random, int64_t count, int32_t workers,
                      const std::function<void(ReplicateOutcome&, const MemoryResultWriter&)>& combine,
                      LastReplicate& last) {
    const int64_t threads = std::min<int64_t>(workers, count);
    if (threads > 1) {
        const int64_t window = std::min<int64_t>(count, kWindowPerWorker * threads);
        Stream stream(structure, DATLBL, setup, random, count, window, last);
        if (stream.start(static_cast<int32_t>(threads)) > 0) {
            stream.combineInOrder(combine);
            return;
        }
    }
    streamOnThisThread(structure, DATLBL, setup, random, count, combine, last);
}

}  // namespace ortolan
