// The R package's cost for one small analysis beside the engine's own
// computing time for it: `ortolan_estimate(grid_a, "null")` on the 39 deer
// mice of examples/first.inp, timed in R by bench/r_package_bench.R, and
// the engine's work for the same analysis timed here without R: the
// request run in memory without the results document
// (runInMemory(request, false)), which is the read of the rows into the
// capture store with its summary of captures, the summary statistics of the
// population-estimate task and the null estimator, with the listing each
// writes. That is the work the package cannot leave out; what the package
// adds is the making of the request from R values, the data frame of the
// result and the R function around them.
//
//     build/bench/r_package_bench [ROUNDS]
//
// Needs Rscript and the ortolan package installed where R finds it (for
// example R_LIBS=build-r/lib after `R CMD INSTALL -l build-r/lib
// build-r/ortolan_*.tar.gz`). The two take turns, round after round; each
// round times a batch of calls and takes the time of one. Prints both
// medians and their ratio (package / engine), whose goal is at most 3.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/side_by_side.h"
#include "engine/analysis_request.h"
#include "engine/run_in_memory.h"

#ifndef ORTOLAN_BENCH_DIR
#error "ORTOLAN_BENCH_DIR names the folder of the R script"
#endif

namespace {

// examples/first.inp: grid A, five nights.
const char* const GRID_A[] = {"11010", "01010", "11001", "10000", "01011", "11010", "00011", "10010", "01001", "00001",
                              "01001", "01000", "01000", "10000", "10010", "11101", "10010", "00001", "00001", "11100",
                              "11000", "10000", "00101", "11111", "11101", "00111", "01000", "01111", "01100", "10100",
                              "00101", "00011", "01001", "11100", "11110", "10000", "01010", "11100", "10000"};

constexpr int CALLS = 2000;  // calls in one batch

ortolan::AnalysisRequest gridA() {
    ortolan::AnalysisRequest request;
    request.captures.occasions = 5;
    for (const char* history : GRID_A) {
        for (const char* c = history; *c != '\0'; ++c) request.captures.caught.push_back(*c == '1' ? 1.0 : 0.0);
    }
    request.tasks = {ortolan::EstimateTask{{"null"}, {}}};
    return request;
}

// Seconds for one call, from a batch.
double engineCall(const ortolan::AnalysisRequest& request) {
    const double seconds = ortolan::bench::secondsOf([&] {
        for (int k = 0; k < CALLS; ++k) {
            const ortolan::RunInMemory run = ortolan::runInMemory(request, false);
            if (run.failure) {
                std::fprintf(stderr, "the engine refused the analysis: %s\n", run.failure->c_str());
                std::exit(2);
            }
        }
    });
    return seconds / CALLS;
}

// Seconds for one call of the package, as the R script measures a batch.
double packageCall() {
    const std::string command =
        "Rscript --vanilla " + std::string(ORTOLAN_BENCH_DIR) + "/r_package_bench.R " + std::to_string(CALLS);
    std::FILE* pipe = popen(command.c_str(), "r");
    double seconds = 0.0;
    if (pipe == nullptr || std::fscanf(pipe, "%lf", &seconds) != 1) {
        std::fprintf(stderr, "%s gave no time: is the ortolan package installed where R finds it (R_LIBS)?\n",
                     command.c_str());
        std::exit(2);
    }
    if (pclose(pipe) != 0) std::exit(2);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    const ortolan::AnalysisRequest request = gridA();
    engineCall(request);  // warm up
    std::vector<double> engine, package;
    for (int r = 0; r < rounds; ++r) {
        engine.push_back(engineCall(request));
        package.push_back(packageCall());
    }
    const ortolan::bench::Spread e = ortolan::bench::spreadOf(engine), p = ortolan::bench::spreadOf(package);
    std::printf("ortolan_estimate(grid_a, \"null\"), 39 animals (%d rounds of %d calls, wall-clock time per call)\n",
                rounds, CALLS);
    std::printf("  %-34s median %8.1f us   (fastest %8.1f, slowest %8.1f)\n", "engine: runInMemory(request, false)",
                1e6 * e.median, 1e6 * e.fastest, 1e6 * e.slowest);
    std::printf("  %-34s median %8.1f us   (fastest %8.1f, slowest %8.1f)\n", "package: ortolan_estimate() in R",
                1e6 * p.median, 1e6 * p.fastest, 1e6 * p.slowest);
    std::printf("  ratio package / engine %.2f (goal: at most 3)\n", p.median / e.median);
    return 0;
}
