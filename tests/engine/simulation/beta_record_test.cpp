#include "engine/simulation/beta_record.h"

#include <vector>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// Hand calculations of the three formulas.
TEST(BetaMoments, MeanDeviationAndMode) {
    struct Case {
        BetaRecord record;
        float mean, sd, mode;
    };
    const std::vector<Case> cases = {
        // 0.15 + 0.2 * 1.5 / 4; 0.2 * sqrt(3.75 / (16 * 5)); 0.15 + 0.2 * 0.5 / 2.
        {{1.5f, 2.5f, 0.15f, 0.35f}, 0.225f, 0.0433013f, 0.2f},
        // A fixed probability: mean p, deviation 0, mode p.
        {{1.0f, 1.0f, 0.4f, 0.4f}, 0.4f, 0.0f, 0.4f},
        // Uniform on [0.2, 0.6]: mean 0.4, sd 0.4 / sqrt(12); the mode's
        // denominator 0 becomes 0.0001 and the numerator is 0.
        {{1.0f, 1.0f, 0.2f, 0.6f}, 0.4f, 0.115470f, 0.2f},
        // alpha + beta < 2: the mode is 1 * (-0.5) / 0.0001 = -5000.
        {{0.5f, 0.5f, 0.0f, 1.0f}, 0.5f, 0.353553f, -5000.0f},
    };
    for (const Case& c : cases) {
        const BetaMoments m = betaMoments(c.record);
        EXPECT_NEAR(m.mean, c.mean, 1e-6f) << c.record.alpha << " " << c.record.beta;
        EXPECT_NEAR(m.sd, c.sd, 1e-6f) << c.record.alpha << " " << c.record.beta;
        EXPECT_NEAR(m.mode, c.mode, 1e-3f) << c.record.alpha << " " << c.record.beta;
    }
}

}  // namespace
}  // namespace ortolan
