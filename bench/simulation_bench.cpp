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
// Usage: simulation_bench [WORKERS [ROUNDS]]   (default 8 and 5)

#include <cmath>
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
    {"Appropriate, beta structure",
     kTask + "\nheterogeneity= 400 beta(2,3,0.05,0.5)\nbehavior= 400 beta(4,1,0.6,1.0)\n"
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

// The machine's own scaling, for comparison: W threads of arithmetic that
// share nothing, each doing what one thread does alone, side by side with
// that one thread. W times the ratio of their times is what W workers could
// reach at that moment on a shared machine.
void machineScaling(int workers, int rounds) {
    const auto arithmetic = [] {
        double s = 0.0;
        for (int i = 1; i < 4000000; ++i) s += std::sqrt(static_cast<double>(i));
        volatile double kept = s;
        static_cast<void>(kept);
    };
    const std::string many = std::to_string(workers) + " threads, each as much";
    const double ratio = bench::sideBySide(
        "The machine: threads of arithmetic that share nothing", rounds, "1 thread", arithmetic, many.c_str(), [&] {
            std::vector<std::thread> threads;
            for (int k = 0; k < workers; ++k) threads.emplace_back(arithmetic);
            for (std::thread& t : threads) t.join();
        });
    std::printf("  %d threads do %.2f times the work of one in the same time: the most %d workers can reach now\n\n",
                workers, workers * ratio, workers);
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
    machineScaling(workers, rounds);
    bool allSame = true;
    for (const Case& c : CASES) {
        const std::string expected = runSimulation(c.deck, 1);
        bool same = true;
        const std::string many = std::to_string(workers) + " workers";
        bench::sideBySide(
            std::string("Simulation, ") + c.name + ", 1000 replications", rounds, "1 worker",
            [&] { same = runSimulation(c.deck, 1) == expected && same; }, many.c_str(),
            [&] { same = runSimulation(c.deck, workers) == expected && same; });
        if (!same) std::printf("  *** the listings DIFFER ***\n\n");
        allSame = allSame && same;
    }
    return allSame ? 0 : 1;
}
