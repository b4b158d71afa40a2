// The spatial density fit (full likelihood, half-normal, multi-catch) of the
// captdata example on 1 worker and on W (default 8), taking turns, on two
// masks: the 3936-point mask of the default rule (buffer 100 m, nx 64,
// spacing 7.34375 m) and a 35,344-point mask, the whole 188 x 188 grid at
// spacing 2.5 m over the traps' extent and a 100 m buffer. It prints the
// medians and spreads, the ratio of 1 worker to W, the ratio to the
// reference times of the R package secr 5.5.0 on this kind of machine
// (quoted, not measured here), whether every run gave the same bits as the
// first, and the peak resident memory.
//
//   build/bench/spatial_bench [WORKERS [ROUNDS]]

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/side_by_side.h"
#include "engine/core/processors.h"
#include "engine/spatial/csv_table.h"
#include "engine/spatial/spatial_fit.h"

using namespace ortolan;

namespace {

const std::string DATA = std::string(ORTOLAN_SOURCE_DIR) + "/tests/engine/spatial/data/";

// The whole grid of the default rule's extent, none left out.
Mask wholeGrid(const Traps& traps, double buffer, double spacing) {
    double xmin = traps.x[0], ymin = traps.y[0], xmax = xmin, ymax = ymin;
    for (size_t k = 0; k < traps.size(); ++k) {
        xmin = std::min(xmin, traps.x[k]), xmax = std::max(xmax, traps.x[k]);
        ymin = std::min(ymin, traps.y[k]), ymax = std::max(ymax, traps.y[k]);
    }
    const auto nx = static_cast<int32_t>(std::lround((std::max(xmax - xmin, ymax - ymin) + 2 * buffer) / spacing));
    Mask m;
    m.spacing = spacing;
    m.cellArea = spacing * spacing / SQUARE_METRES_PER_HECTARE;
    for (int32_t j = 0; j < nx; ++j) {
        for (int32_t i = 0; i < nx; ++i) {
            m.x.push_back(xmin - buffer + (i + 0.5) * spacing);
            m.y.push_back(ymin - buffer + (j + 0.5) * spacing);
        }
    }
    return m;
}

struct Case {
    const char* name;
    Mask mask;
    double secrOne, secrEight;  // seconds, quoted
};

}  // namespace

int main(int argc, char** argv) {
    const int workers = argc > 1 ? std::atoi(argv[1]) : 8;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    if (workers < 1 || rounds < 1) {
        std::fprintf(stderr, "usage: spatial_bench [WORKERS [ROUNDS]]\n");
        return 2;
    }
    const Traps traps = readTraps(readCsvTable(DATA + "traps.csv"));
    const CaptureHistories captures = readCaptures(readCsvTable(DATA + "captures.csv"), traps, 0, Detector::Multi);
    Case cases[] = {
        {"default mask", buildMask(traps, DEFAULT_BUFFER, DEFAULT_NX), 1.7, 0.57},
        {"fine mask", wholeGrid(traps, 100.0, 2.5), 10.8, 5.3},
    };
    std::printf("%d processors available to this process\n\n", processorsAvailable());
    bool allSame = true;
    WorkerPool one(1), many(workers);
    for (const Case& c : cases) {
        const SpatialLikelihood model(traps, captures, c.mask, Detector::Multi, DetectionFunction::HalfNormal);
        SpatialFitOptions options;
        const SpatialFit first = fitSpatial(model, options, one);
        bool same = true;
        const auto run = [&](WorkerPool& pool) {
            const SpatialFit f = fitSpatial(model, options, pool);
            same = same && f.link == first.link && f.covariance == first.covariance;
        };
        const std::string title = std::string("Spatial fit, ") + c.name + ", " + std::to_string(c.mask.size()) +
                                  " points, spacing " + std::to_string(c.mask.spacing) + " m";
        const std::string manyLabel = std::to_string(workers) + " workers";
        const double ratio = bench::sideBySide(
            title, rounds, "1 worker", [&] { run(one); }, manyLabel.c_str(), [&] { run(many); });
        std::vector<double> t1, tw;
        for (int r = 0; r < 3; ++r) {
            t1.push_back(bench::secondsOf([&] { run(one); }));
            tw.push_back(bench::secondsOf([&] { run(many); }));
        }
        const double m1 = bench::spreadOf(t1).median, mw = bench::spreadOf(tw).median;
        std::printf("  D %.7f, %d evaluations; %d workers against 1: %.2f\n", first.D.estimate, first.evaluations,
                    workers, ratio);
        std::printf(
            "  against secr 5.5.0 (quoted %.2f s at 1 thread, %.2f s at 8): %.1f times as fast at 1 worker, "
            "%.1f at %d\n",
            c.secrOne, c.secrEight, c.secrOne / m1, c.secrEight / mw, workers);
        if (!same) std::printf("  *** the fits DIFFER between worker counts ***\n");
        std::printf("\n");
        allSame = allSame && same;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory %.1f MiB\n", usage.ru_maxrss / 1024.0);
    return allSame ? 0 : 1;
}
