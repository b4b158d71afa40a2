/*
 * Shares the numbered chunks of one job between the calling thread and the pool's threads. run
 * publishes the job under mutex_, wakes the threads and joins them in takeChunks, which releases
 * the lock only while a chunk runs. The pool holds a single job at a time, so calls of run must
 * not overlap.
 */
#include "engine/core/worker_pool.h"

#include <system_error>

namespace ortolan {

WorkerPool::WorkerPool(int32_t workers) {
    // Counting starts at 1 because the caller works too: 4 workers make 3 threads.
    for (int32_t k = 1; k < workers; ++k) {
        try {
            threads_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // Fewer threads only mean less parallelism, since whoever is there takes all the
            // chunks.
            break;
        }
    }
}

WorkerPool::~WorkerPool() {
    {
        // Setting the flag under the lock keeps a thread that is about to wait from missing the
        // wake-up.
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    start_cv_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WorkerPool::run(int32_t chunks, const std::function<void(int32_t)>& chunk) {
    if (chunks <= 0) return;
    if (threads_.empty()) {
        for (int32_t c = 0; c < chunks; ++c) chunk(c);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &chunk;
        chunks_ = chunks;
        next_ = 0;
        running_ = 0;
        failedChunk_ = -1;
        error_ = nullptr;
        // A new number lets a thread tell this job from the one it has already served.
        ++generation_;
    }
    start_cv_.notify_all();
    takeChunks();
    std::exception_ptr error;
    {
        std::unique_lock lock(mutex_);
        // Waiting for running_ to reach 0 matters after a failure too: threads still use the
        // caller's function through job_.
        done_cv_.wait(lock, [&] { return next_ >= chunks_ && running_ == 0; });
        job_ = nullptr;
        error = error_;
        error_ = nullptr;
    }
    if (error != nullptr) std::rethrow_exception(error);
}

void WorkerPool::takeChunks() {
    std::unique_lock lock(mutex_);
    while (job_ != nullptr && next_ < chunks_) {
        const int32_t c = next_++;
        ++running_;
        const std::function<void(int32_t)>& job = *job_;
        lock.unlock();
        std::exception_ptr error;
        try {
            job(c);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        --running_;
        if (error != nullptr) {
            // The lowest failed chunk wins: if 5 fails and then 2, the error of 2 is rethrown.
            // Chunks start in ascending order, so those below a failed one have already been
            // started.
            if (failedChunk_ < 0 || c < failedChunk_) {
                failedChunk_ = c;
                error_ = error;
            }
            next_ = chunks_;  // no further chunk is started
        }
    }
    if (next_ >= chunks_ && running_ == 0) done_cv_.notify_all();
}

void WorkerPool::work() {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // A thread that wakes after the job is over finds job_ null and goes on waiting.
            start_cv_.wait(lock, [&] { return closing_ || (job_ != nullptr && generation_ != seen); });
            if (closing_) return;
            seen = generation_;
        }
        takeChunks();
    }
}

}  // namespace ortolan
