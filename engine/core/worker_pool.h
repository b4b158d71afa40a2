#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ortolan {

// W workers that run the indexed chunks 0..C-1 of a piece of work and hand
// back what each chunk produced in chunk order, whatever worker ran it; a
// caller that combines those results in that order gets the same bits from
// every number of workers. The calling thread is one of the W workers, so
// W = 1 starts no thread and runs every chunk on the caller, in order.
//
// An exception thrown by a chunk is rethrown on the caller once every chunk
// taken has ended: that of the lowest-numbered chunk that threw, so that the
// error seen does not depend on the timing. Chunks not yet taken when one
// throws are not run.
//
// Threads started here inherit the caller's signal mask: the engine blocks
// SIGTERM, SIGINT and SIGHUP before any thread starts, so the pool's threads
// never take them. One run at a time: run() is not to be called from two
// threads at once, nor from inside a chunk.
class WorkerPool {
public:
    // workers < 1 counts as 1. Threads that cannot be started leave fewer
    // workers (the caller always is one).
    explicit WorkerPool(int32_t workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int32_t workers() const { return static_cast<int32_t>(threads_.size()) + 1; }

    // Runs chunk(c) for every c in 0..chunks-1.
    void run(int32_t chunks, const std::function<void(int32_t)>& chunk);

    // Runs chunk(c) for every c and returns the results by chunk number.
    template <class Result, class Chunk>
    std::vector<Result> map(int32_t chunks, Chunk&& chunk) {
        std::vector<Result> results(static_cast<size_t>(chunks > 0 ? chunks : 0));
        run(chunks, [&](int32_t c) { results[static_cast<size_t>(c)] = chunk(c); });
        return results;
    }

private:
    void work();
    // Takes and runs chunks of the current job until none is left.
    void takeChunks();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable start_cv_;
    std::condition_variable done_cv_;
    // The current job, guarded by mutex_.
    const std::function<void(int32_t)>* job_ = nullptr;
    int32_t chunks_ = 0;
    int32_t next_ = 0;          // the next chunk to take
    int32_t running_ = 0;       // chunks taken and not yet ended
    int32_t failedChunk_ = -1;  // lowest chunk that threw, -1 when none
    std::exception_ptr error_;
    uint64_t generation_ = 0;  // counts jobs, so that a thread takes each once
    bool closing_ = false;
};

}  // namespace ortolan
