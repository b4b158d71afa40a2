// Benchmarks the simulation task at the size of its defaults: 50
// replications of 400 animals on 7 occasions, each running the closure test,
// model selection and the estimator of the model selected ("Appropriate"),
// on one worker and on several; and 200 replications of a single estimator.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/engine_run.h"
#include "engine/data/engine.h"
#include "engine/core/processors.h"
#include "engine/simulation/simult.h"

namespace {

using namespace ortolan;

// Heterogeneity from a beta distribution, a behavioural response and
// occasion effects, so that model selection meets every kind of data.
const std::string kStructure =
    "heterogeneity= 400 beta(2,3,0.05,0.5)\n"
    "behavior= 400 beta(4,1,0.6,1.0)\n"
    "time= 0.5 0.6 0.7 0.5 0.6 0.7 0.8\n";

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

void runSimulation(const std::string& deck, int32_t workers) {
    QuietEngine q;
    q.engine.deck.openText(deck);
    const std::vector<TaskRoutine> tasks = {{"simulate", [&q, workers] { SIMULT(q.engine, workers); }}};
    runMainLoop(q.engine, tasks);
    endRun(q.engine);
}

void BM_AppropriateSimulation(benchmark::State& state) {
    const int32_t workers = static_cast<int32_t>(state.range(0));
    const std::string deck = "task simulate population=400 occasions=7 replications=50 seed=1234567\n" + kStructure;
    for (auto _ : state) runSimulation(deck, workers);
    state.SetLabel(std::to_string(workers) + " workers");
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_AppropriateSimulation)
    ->Arg(1)
    ->Arg(processorsAvailable())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_JackknifeSimulation(benchmark::State& state) {
    const int32_t workers = static_cast<int32_t>(state.range(0));
    const std::string deck =
        "task simulate population=400 occasions=7 replications=200 seed=1234567 jack\n" + kStructure;
    for (auto _ : state) runSimulation(deck, workers);
    state.SetLabel(std::to_string(workers) + " workers");
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_JackknifeSimulation)
    ->Arg(1)
    ->Arg(processorsAvailable())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
