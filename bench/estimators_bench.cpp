// Benchmarks the population estimators on a 500-animal, 16-occasion data
// set: each estimator on its own, and a whole deck that reads the data and
// runs every estimator ("all ").

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/data/engine.h"
#include "engine/data/popsts.h"
#include "engine/estimators/estimator_table.h"
#include "engine/run_deck.h"

namespace {

using namespace ortolan;

constexpr int ANIMALS = 500;
constexpr int OCCASIONS = 16;

// Capture histories of 500 animals over 16 occasions, each animal caught
// with a probability of its own (a fixed linear congruential sequence, so
// every run reads the same data).
std::string deck(const std::string& task) {
    uint32_t state = 12345u;
    const auto uniform = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    std::string text = "task read captures occasions=16 x matrix\nformat='(a4,16f1.0)'\nread input\n";
    for (int k = 1; k <= ANIMALS; ++k) {
        char id[16];
        std::snprintf(id, sizeof id, "%04d", k);
        text += id;
        const float p = 0.05f + 0.3f * uniform();
        for (int j = 0; j < OCCASIONS; ++j) text += uniform() < p ? "1" : "0";
        text += '\n';
    }
    return text + task;
}

// An engine whose listing is thrown away.
struct QuietEngine {
    Engine engine;
    std::FILE* sink = std::fopen("/dev/null", "w");
    QuietEngine() {
        engine.listing.attach(sink);
        int error = 0;
        engine.results.open(error);
    }
    ~QuietEngine() {
        engine.listing.close();
        std::fclose(sink);
    }
};

void BM_AllEstimatorsDeck(benchmark::State& state) {
    const std::string text = deck("task population estimate all \n");
    for (auto _ : state) {
        QuietEngine q;
        q.engine.deck.openText(text);
        runDeck(q.engine);
    }
}
BENCHMARK(BM_AllEstimatorsDeck)->Unit(benchmark::kMillisecond);

void BM_Estimator(benchmark::State& state) {
    const auto code = static_cast<size_t>(state.range(0));
    QuietEngine q;
    q.engine.deck.openText(deck(""));
    runDeck(q.engine);
    OccasionList all;
    all.setAll(OCCASIONS);
    const Stats stats = computeStats(q.engine.captures, 1.0f, 1.0f, 1.0f, 1.0f, all);
    state.SetLabel(std::string(ESTIMATOR_DESCRIPTIONS[code].name));
    MemoryResultWriter out;
    EstimatorContext ctx{stats, q.engine.io, out};
    for (auto _ : state) {
        out.clear();
        const Estimate estimate = ESTIMATORS[code].routine(ctx, q.engine.captures.DATLBL);
        benchmark::DoNotOptimize(estimate.nhat);
    }
}
BENCHMARK(BM_Estimator)->DenseRange(0, ESTIMATOR_COUNT - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
