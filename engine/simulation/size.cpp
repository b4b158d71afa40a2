/*
 * Tallies a test's rejections cumulatively: P = 0.03 passes over 0.01, then adds 1 at both 0.05
 * and 0.10.
 */
#include "engine/simulation/size.h"

#include <array>

namespace ortolan {

namespace {

constexpr std::array<float, 3> kLevels = {0.01f, 0.05f, 0.10f};

}  // namespace

void SIZE(float P, RejectionCounts& CNT) {
    for (size_t l = 0; l < kLevels.size(); ++l) {
        if (P <= kLevels[l]) {
            for (size_t m = l; m < CNT.size(); ++m) CNT[m] += 1;
            return;
        }
    }
}

}  // namespace ortolan
