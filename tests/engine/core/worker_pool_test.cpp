/*
 * Checks that a pool spreads numbered chunks over its workers yet gives results that do not depend
 * on the scheduling. run calls a function once per chunk, and map also collects the return values
 * by chunk number. One pool serves several calls in turn, even after a chunk has thrown.
 */
#include "engine/core/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace ortolan {
namespace {

TEST(WorkerPool, ResultsComeBackInChunkOrderWhateverTheWorkers) {
    for (int32_t workers : {1, 2, 5}) {
        WorkerPool pool(workers);
        EXPECT_EQ(pool.workers(), workers);
        for (int round = 0; round < 3; ++round) {
            const std::vector<int64_t> squares = pool.map<int64_t>(1000, [](int32_t c) { return int64_t{c} * c; });
            ASSERT_EQ(squares.size(), 1000u) << workers;
            for (int32_t c = 0; c < 1000; ++c) ASSERT_EQ(squares[c], int64_t{c} * c) << workers;
        }
    }
}

TEST(WorkerPool, OneWorkerRunsEveryChunkOnTheCallerInOrder) {
    WorkerPool pool(1);
    const std::thread::id caller = std::this_thread::get_id();
    // A plain vector without a lock is enough, because with one worker the chunks run on the
    // calling thread.
    std::vector<int32_t> order;
    pool.run(5, [&](int32_t c) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        order.push_back(c);
    });
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST(WorkerPool, EveryChunkRunsOnceOnSeveralThreads) {
    WorkerPool pool(4);
    // One counter per chunk, atomic so that a chunk wrongly run on two threads at once would still
    // be counted properly.
    std::vector<std::atomic<int32_t>> runs(400);
    pool.run(400, [&](int32_t c) { runs[c] += 1; });
    for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
    pool.run(0, [&](int32_t) { FAIL() << "no chunk to run"; });
}

TEST(WorkerPool, TheLowestFailingChunkIsRethrownAndThePoolGoesOn) {
    for (int32_t workers : {1, 3}) {
        WorkerPool pool(workers);
        try {
            pool.run(200, [](int32_t c) {
                // With three workers chunk 150 may throw before 17 does; the choice goes by chunk
                // number, not by time.
                if (c == 17 || c == 150) throw std::runtime_error("chunk " + std::to_string(c));
            });
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "chunk 17") << workers;
        }
        const std::vector<int32_t> after = pool.map<int32_t>(10, [](int32_t c) { return c + 1; });
        EXPECT_EQ(after.back(), 10);
    }
}

}  // namespace
}  // namespace ortolan
