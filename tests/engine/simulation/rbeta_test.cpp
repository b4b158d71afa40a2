#include "engine/simulation/rbeta.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

std::string show(const BetaRecord& r) {
    return "(" + std::to_string(r.alpha) + ", " + std::to_string(r.beta) + ", " + std::to_string(r.L) + ", " +
           std::to_string(r.U) + ")";
}

// Three draws from seed 1234567 and the state they leave, by a
// standard-library Python script of the same method (Erlang products and
// Johnk's method, every 32-bit working value rounded through struct).
TEST(Rbeta, KnownAnswers) {
    struct Case {
        BetaRecord record;
        std::vector<float> values;
        int32_t state;
    };
    const std::vector<Case> cases = {
        {{1.0f, 1.0f, 0.2f, 0.6f}, {0.28408145904541016f, 0.37872079014778137f, 0.36108100414276123f}, 1687465831},
        {{1.5f, 2.5f, 0.15f, 0.35f}, {0.16163206100463867f, 0.22268599271774292f, 0.27833694219589233f}, 1728786599},
        {{0.5f, 0.5f, 0.0f, 1.0f}, {0.9660796523094177f, 0.95794677734375f, 0.2690419852733612f}, 412288177},
        {{3.0f, 2.0f, 0.1f, 0.9f}, {0.6503422856330872f, 0.17623671889305115f, 0.8385792374610901f}, 2083900982},
        {{2.25f, 0.75f, 0.0f, 1.0f}, {0.6294786930084229f, 0.47974440455436707f, 0.29652756452560425f}, 262625483},
    };
    for (const Case& c : cases) {
        RANDOM random(1234567);
        for (size_t k = 0; k < c.values.size(); ++k) {
            const BetaVariate v = RBETA(c.record, random);
            EXPECT_TRUE(v.found);
            EXPECT_FLOAT_EQ(v.value, c.values[k]) << show(c.record) << " draw " << k + 1;
        }
        EXPECT_EQ(random.SEED(), c.state) << show(c.record);
    }
}

// A record with L = U is a fixed probability: L, and no uniform drawn.
TEST(Rbeta, FixedProbabilityDrawsNothing) {
    for (const BetaRecord r : {BetaRecord{1, 1, 0.3f, 0.3f}, BetaRecord{2.5f, 0.5f, 0.0f, 0.0f}, BetaRecord{}}) {
        RANDOM random(1234567);
        const BetaVariate v = RBETA(r, random);
        EXPECT_EQ(v.value, r.L) << show(r);
        EXPECT_EQ(random.SEED(), 1234567) << show(r);
    }
}

// (1, 1, L, U) takes two uniforms u1, u2 and gives
// L + (U - L) ln u1 / (ln u1 + ln u2), each uniform rounded to 32 bits
// before its logarithm is taken.
TEST(Rbeta, UniformRecordIsTheRatioOfTwoExponentials) {
    const BetaRecord r{1.0f, 1.0f, 0.2f, 0.8f};
    RANDOM random(424242);
    RANDOM copy = random;
    for (int k = 0; k < 20; ++k) {
        const float e1 = static_cast<float>(-std::log(static_cast<double>(static_cast<float>(copy()))));
        const float e2 = static_cast<float>(-std::log(static_cast<double>(static_cast<float>(copy()))));
        const float expected = 0.2f + (0.8f - 0.2f) * (e1 / (e1 + e2));
        EXPECT_EQ(RBETA(r, random).value, expected) << "draw " << k + 1;
    }
    EXPECT_EQ(random.SEED(), copy.SEED());
}

// Integer shapes take exactly alpha + beta uniforms.
TEST(Rbeta, IntegerShapesTakeOneUniformPerUnit) {
    RANDOM random(1234567);
    RANDOM expected = random;
    RBETA({3.0f, 2.0f, 0.1f, 0.9f}, random);
    expected.skip(5);
    EXPECT_EQ(random.SEED(), expected.SEED());
}

// Sample mean and variance of 20000 draws against the scaled beta
// distribution: mean L + (U - L) a / (a + b), variance
// (U - L)^2 a b / ((a + b)^2 (a + b + 1)). Tolerances are 4 standard errors:
// sd / sqrt(n) for the mean, var sqrt((kurtosis - 1) / n) for the variance,
// with the beta distribution's kurtosis. The seed is fixed, so the test
// cannot flicker.
TEST(Rbeta, DrawsFollowTheScaledBetaDistribution) {
    const std::vector<BetaRecord> records = {
        {0.5f, 0.5f, 0.0f, 1.0f},  {1.5f, 2.5f, 0.15f, 0.35f}, {0.3f, 4.7f, 0.1f, 0.9f},
        {7.0f, 0.25f, 0.0f, 1.0f}, {2.0f, 3.0f, 0.2f, 0.4f},   {1.0f, 1.0f, 0.2f, 0.6f},
    };
    constexpr int n = 20000;
    RANDOM random(1234567);
    for (const BetaRecord& r : records) {
        const double a = r.alpha, b = r.beta, w = r.U - r.L;
        const double mean = r.L + w * a / (a + b);
        const double var = w * w * a * b / ((a + b) * (a + b) * (a + b + 1));
        const double excess =
            6 * ((a - b) * (a - b) * (a + b + 1) - a * b * (a + b + 2)) / (a * b * (a + b + 2) * (a + b + 3));
        double sum = 0, squares = 0;
        for (int k = 0; k < n; ++k) {
            const BetaVariate v = RBETA(r, random);
            ASSERT_TRUE(v.found);
            ASSERT_GE(v.value, r.L) << show(r);
            ASSERT_LE(v.value, r.U) << show(r);
            sum += v.value;
            squares += static_cast<double>(v.value) * v.value;
        }
        const double sampleMean = sum / n;
        const double sampleVar = (squares - sum * sum / n) / (n - 1);
        EXPECT_NEAR(sampleMean, mean, 4 * std::sqrt(var / n)) << show(r);
        EXPECT_NEAR(sampleVar, var, 4 * var * std::sqrt((excess + 2) / n)) << show(r);
    }
}

// A huge integer part: the product of uniforms underflows to 0 after a few
// hundred factors, and the rest are skipped at once; the generator ends
// where drawing them one by one would leave it. The variate itself is then
// infinity over infinity, not a number, as the method gives it.
TEST(Rbeta, UnderflowedProductSkipsItsRemainingUniforms) {
    for (const float alpha : {500.0f, 2.0e9f}) {
        RANDOM random(1234567);
        RANDOM expected = random;
        const BetaVariate v = RBETA({alpha, 1.0f, 0.0f, 1.0f}, random);
        expected.skip(static_cast<uint64_t>(alpha) + 1);
        EXPECT_EQ(random.SEED(), expected.SEED()) << alpha;
        EXPECT_TRUE(std::isnan(v.value)) << alpha;
    }
}

// A shape of 2^31 or more has no 32-bit integer part: its "fractional part"
// is huge, Johnk's method can never succeed, and the bound ends the loop.
TEST(Rbeta, JohnkLoopIsBounded) {
    RANDOM random(1234567);
    RANDOM expected = random;
    const BetaVariate v = RBETA({3.0e9f, 1.0f, 0.0f, 1.0f}, random);
    EXPECT_FALSE(v.found);
    EXPECT_TRUE(std::isnan(v.value));
    expected.skip(1 + 2 * static_cast<uint64_t>(JOHNK_TRIALS));
    EXPECT_EQ(random.SEED(), expected.SEED());
}

}  // namespace
}  // namespace ortolan
