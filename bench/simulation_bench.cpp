// Benchmarks how the simulation task scales with its workers: each case runs
// on one worker and on W (default 8), taking turns, and the ratio of the
// median wall-clock times is printed. The cases, 1000 replications of 400
// animals on 7 occasions each:
//  - M(o): the null estimator on a constant capture probability of 0.3, the
//    case where generating the data sets dominates;
//  - Appropriate, M(tb) data: the closure test, model selection and the
//    estimator of the model selected, on data with occasion effects and a
//    behavioural response (M(tb) is selected almost every time);
//  - Appropriate, beta structure: the same on probabilities drawn from beta
//    distributions, whose data sets can only be generated one after another.
// The listing of every run is compared with the first one's.
//
// In the same turns, W runs of the case on one worker each, in W threads at
// once, show what the machine itself gives that work at that moment: on a
// shared machine whose processors may share their cores with other work,
// W times the ratio of their time to one run's is the most W workers could
// reach.
//
// Usage: simulation_bench [WORKERS [ROUNDS]]   (default 8 and 5)

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/side_by_side.h"
#include "engine/core/engine_run.h"
#include "engine/core/processors.h"
#include "engine/data/engine.h"
#include "engine/simulation/simult.h"

namespace {

using namespace ortolan;

struct Case {
    const char* name;
    std::string deck;
};

const std::string kTask = "task simulate population=400 occasions=7 replications=1000 seed=1234567";

const Case CASES[] = {
    {"M(o)", kTask + " null\nheterogeneity= 400 0.3\n"},
    {"Appropriate, M(tb) data", kTask + "\nbehavior= 400 0.6\ntime= 0.3 0.4 0.5 0.4 0.3 0.4 0.5\n"},
    {"Appropriate, beta structure", kTask + "\nheterogeneity= 400 beta(2,3,0.05,0.5)\nbehavior= 400 beta(4,1,0.6,1.0)\n"
                                            "time= 0.5 0.6 0.7 0.5 0.6 0.7 0.8\n"},
};

// Runs the deck on an engine whose listing goes to a temporary file, and
// returns the listing.
std::string runSimulation(const std::string& deck, int32_t workers) {
    std::FILE* sink = std::tmpfile();
    std::string listing;
    {
        Engine engine;
        engine.listing.attach(sink);
        int error = 0;
        engine.results.open(error);
        engine.deck.openText(deck);
        const std::vector<TaskRoutine> tasks = {{"simulate", [&engine, workers] { SIMULT(engine, workers); }}};
        runMainLoop(engine, tasks);
        endRun(engine);
        std::fflush(sink);
        std::rewind(sink);
        char buffer[65536];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, sink)) > 0;) listing.append(buffer, n);
        engine.listing.close();
    }
    std::fclose(sink);
    return listing;
}

// W runs on one worker each, in W threads at once.
void independentRuns(const std::string& deck, int workers) {
    std::vector<std::thread> threads;
    for (int k = 0; k < workers; ++k) threads.emplace_back([&] { runSimulation(deck, 1); });
    for (std::thread& t : threads) t.join();
}

}  // namespace

int main(int argc, char** argv) {
    const int workers = argc > 1 ? std::atoi(argv[1]) : 8;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    if (workers < 1 || rounds < 1) {
        std::fprintf(stderr, "usage: simulation_bench [WORKERS [ROUNDS]]\n");
        return 2;
    }
    std::printf("%d processors available to this process\n\n", processorsAvailable());
    bool allSame = true;
    for (const Case& c : CASES) {
        const std::string expected = runSimulation(c.deck, 1);
        bool same = true;
        std::vector<double> one, many, apart;
        for (int r = 0; r < rounds; ++r) {
            one.push_back(bench::secondsOf([&] { same = runSimulation(c.deck, 1) == expected && same; }));
            many.push_back(bench::secondsOf([&] { same = runSimulation(c.deck, workers) == expected && same; }));
            apart.push_back(bench::secondsOf([&] { independentRuns(c.deck, workers); }));
        }
        const bench::Spread s1 = bench::spreadOf(one), sw = bench::spreadOf(many), sa = bench::spreadOf(apart);
        std::printf("Simulation, %s, 1000 replications (%d rounds, wall-clock time)\n", c.name, rounds);
        bench::printSpread("1 worker", s1);
        bench::printSpread((std::to_string(workers) + " workers").c_str(), sw);
        bench::printSpread((std::to_string(workers) + " runs at once").c_str(), sa);
        const double ratio = s1.median / sw.median;
        const double capacity = workers * s1.median / sa.median;
        std::printf("  ratio %.2f (%d workers against 1); the machine gave %d runs at once %.2f: %.0f percent of it\n",
                    ratio, workers, workers, capacity, 100.0 * ratio / capacity);
        if (!same) std::printf("  *** the listings DIFFER ***\n");
        std::printf("\n");
        std::fflush(stdout);
        allSame = allSame && same;
    }
    return allSame ? 0 : 1;
}
