// Benchmarks the M(tb) estimator's search for N against its arithmetic as it
// stood before the kernels were reworked (bench/reference), side by side in
// one run, on three data sets of 18 occasions:
//  - worst: the upper profile bound is never found, so the search makes
//    19 NK + 1 further conditional fits (445 animals, NK = 781);
//  - flat: the full log-likelihood still rises after 500 steps, so the
//    search for N-hat ends at its step limit (442 animals);
//  - typical: estimate and both profile bounds found (442 animals).
// Each run also checks that both give the same N-hat, standard error and
// bounds, bit for bit.
//
// Usage: mtb_bench [ROUNDS]   (default 5)

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/reference/mtb_reference.h"
#include "bench/side_by_side.h"
#include "engine/core/result_writer.h"
#include "engine/estimators/estimate.h"
#include "engine/estimators/mtb/mtb.h"

namespace {

using namespace ortolan;

struct DataSet {
    const char* name;
    std::vector<int32_t> n;  // n(j), j = 1..t
    std::vector<int32_t> M;  // M(j), j = 1..t+1
};

const DataSet DATA_SETS[] = {
    {"worst",
     {35, 21, 42, 33, 35, 30, 40, 35, 17, 39, 41, 41, 39, 50, 32, 31, 22, 4},
     {0, 35, 56, 95, 125, 153, 181, 213, 243, 258, 284, 312, 338, 365, 398, 415, 429, 445, 445}},
    {"flat",
     {29, 45, 56, 24, 15, 26, 15, 17, 14, 27, 20, 30, 23, 36, 45, 30, 28, 28},
     {0, 29, 73, 127, 149, 160, 185, 197, 211, 223, 247, 266, 293, 314, 345, 380, 403, 424, 442}},
    {"typical",
     {43, 41, 13, 26, 35, 19, 36, 25, 46, 33, 35, 46, 14, 34, 38, 28, 46, 23},
     {0, 43, 82, 94, 120, 151, 168, 197, 215, 245, 272, 299, 335, 343, 364, 389, 405, 430, 442}},
};

Stats statsOf(const DataSet& d) {
    Stats s;
    const int32_t t = static_cast<int32_t>(d.n.size());
    s.ITT = t;
    s.RTT = static_cast<float>(t);
    for (int32_t j = 1; j <= t; ++j) s.NJ(j) = d.n[j - 1];
    for (int32_t j = 1; j <= t + 1; ++j) s.BIGM(j) = d.M[j - 1];
    s.RMT1 = static_cast<float>(s.BIGM(t + 1));
    return s;
}

mtb_reference::Results runEngine(const Stats& stats) {
    Control io;
    io.PRINT = false;
    MemoryResultWriter out;
    EstimatorContext ctx{stats, io, out};
    const HeldResults held = carryOver(HeldResults{}, MTB(ctx, makeTitle("")));
    return {held.NHAT, held.SE, held.LOWER, held.UPPER};
}

bool same(const mtb_reference::Results& a, const mtb_reference::Results& b) {
    return std::bit_cast<uint32_t>(a.NHAT) == std::bit_cast<uint32_t>(b.NHAT) &&
           std::bit_cast<uint32_t>(a.SE) == std::bit_cast<uint32_t>(b.SE) && a.LOWER == b.LOWER && a.UPPER == b.UPPER;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: mtb_bench [ROUNDS]\n");
        return 2;
    }
    bool allSame = true;
    for (const DataSet& d : DATA_SETS) {
        const Stats stats = statsOf(d);
        mtb_reference::Results before, after;
        bench::sideBySide(
            std::string("M(tb) search, ") + d.name + " case", rounds, "before (reference)",
            [&] { before = mtb_reference::MTB(stats); }, "after (engine)", [&] { after = runEngine(stats); },
            bench::Clock::thread);
        std::printf("  N-hat %.0f, SE %.4f, profile bounds %d to %d%s\n\n", after.NHAT, after.SE, after.LOWER,
                    after.UPPER, same(before, after) ? "" : "   *** DIFFERS from the reference ***");
        allSame = allSame && same(before, after);
    }
    return allSame ? 0 : 1;
}
