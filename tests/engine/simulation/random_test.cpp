#include "engine/simulation/random.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// The first five states and values from the default seed, worked out by a
// standard-library Python script of the same recurrence (exact integer
// product, remainder with the sign of the product, value = state *
// 4.6566128752458E-10 in 64 bits).
TEST(Random, KnownAnswersFromTheDefaultSeed) {
    struct Step {
        int32_t state;
        double value;
    };
    const std::vector<Step> expected = {
        {1422014746, 0.6621772175012987}, {456328559, 0.21249454431817627}, {849987676, 0.39580635558618554},
        {681650688, 0.3174183370160958},  {1825340118, 0.8499902295181488},
    };
    RANDOM random(1234567);
    for (size_t k = 0; k < expected.size(); ++k) {
        const double u = random();
        EXPECT_EQ(random.SEED(), expected[k].state) << "call " << k + 1;
        EXPECT_DOUBLE_EQ(u, expected[k].value) << "call " << k + 1;
    }
}

// Park and Miller (1988) give the check value: from a seed of 1 the
// 10000th state is 1043618065.
TEST(Random, ParkMillerCheckValue) {
    RANDOM stepped(1);
    for (int k = 0; k < 10000; ++k) stepped();
    EXPECT_EQ(stepped.SEED(), 1043618065);
    RANDOM skipped(1);
    skipped.skip(10000);
    EXPECT_EQ(skipped.SEED(), 1043618065);
}

TEST(Random, SkipLeavesTheStateOfThatManyDraws) {
    struct Case {
        int32_t seed;
        uint64_t count;
    };
    // Ordinary, largest and negative seeds, 0 (which stays 0), and the
    // modulus itself (which maps to 0 on the first step).
    const std::vector<Case> cases = {{1234567, 0}, {1234567, 1}, {1234567, 777},  {2147483646, 5},
                                     {-5, 3},      {0, 9},       {2147483647, 2}, {-2147483647 - 1, 4}};
    for (const Case& c : cases) {
        RANDOM stepped(c.seed);
        for (uint64_t k = 0; k < c.count; ++k) stepped();
        RANDOM skipped(c.seed);
        skipped.skip(c.count);
        EXPECT_EQ(skipped.SEED(), stepped.SEED()) << "seed " << c.seed << ", " << c.count << " draws";
    }
    // -5 three times, by the Python script: -1670799424.
    RANDOM negative(-5);
    negative.skip(3);
    EXPECT_EQ(negative.SEED(), -1670799424);
}

// skip(count, times) is skip(count * times), for products beyond 64 bits
// too. Small cases against draws one by one; large ones against Python's
// pow(16807, n, 2**31 - 1), which takes the whole exponent.
TEST(Random, RepeatedSkipsAreTheSkipOfTheProduct) {
    for (const auto& [count, times] :
         std::vector<std::pair<uint64_t, uint64_t>>{{0, 5}, {5, 0}, {1, 1}, {7, 13}, {2800, 3}}) {
        RANDOM stepped(1234567);
        for (uint64_t k = 0; k < count * times; ++k) stepped();
        RANDOM skipped(1234567);
        skipped.skip(count, times);
        EXPECT_EQ(skipped.SEED(), stepped.SEED()) << count << " x " << times;
    }
    struct Case {
        int32_t seed;
        uint64_t count, times;
        int32_t state;
    };
    const Case cases[] = {
        {1234567, 2800, 999, 469870860},
        {1234567, (uint64_t{1} << 40) + 3, 1000000, 162416329},
        {2147483646, uint64_t{1} << 31, uint64_t{1} << 31, 1162539989},
        {-5, 7, RANDOM::PERIOD, -5},         // whole periods come back to the seed
        {2147483647, 1, RANDOM::PERIOD, 0},  // the modulus becomes 0 on its first step
    };
    for (const Case& c : cases) {
        RANDOM random(c.seed);
        random.skip(c.count, c.times);
        EXPECT_EQ(random.SEED(), c.state) << c.seed << ": " << c.count << " x " << c.times;
    }
}

// Two generators share nothing: a copy branches the stream, and draws from
// one never move the other.
TEST(Random, GeneratorsAreIndependentValues) {
    RANDOM a(1234567);
    RANDOM copy = a;
    const double fromCopy = copy();
    EXPECT_EQ(a.SEED(), 1234567) << "drawing from the copy moved the original";
    EXPECT_EQ(a(), fromCopy);

    // Interleaved draws from two generators give each the sequence it gives alone.
    RANDOM x(1234567), y(99);
    std::vector<double> xs, ys;
    for (int k = 0; k < 50; ++k) {
        xs.push_back(x());
        for (int extra = 0; extra <= k % 3; ++extra) ys.push_back(y());
    }
    RANDOM xAlone(1234567), yAlone(99);
    for (size_t k = 0; k < xs.size(); ++k) EXPECT_EQ(xs[k], xAlone()) << "draw " << k;
    for (size_t k = 0; k < ys.size(); ++k) EXPECT_EQ(ys[k], yAlone()) << "draw " << k;
}

// 739806647 * 16807 = -1 mod (2^31 - 1) (16807 * 1407677000 = 1 mod
// 2^31 - 1, by the Python script), so it leads to the largest state, whose
// value 0.99999999953... stays below 1. A seed of 0 yields 0 for ever.
TEST(Random, LargestStateStaysBelowOneAndZeroStaysZero) {
    RANDOM largest(739806647);
    const double u = largest();
    EXPECT_EQ(largest.SEED(), 2147483646);
    EXPECT_LT(u, 1.0);
    EXPECT_DOUBLE_EQ(u, 0.9999999995343394);

    RANDOM zero(0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(zero(), 0.0);
    EXPECT_EQ(zero.SEED(), 0);
}

}  // namespace
}  // namespace ortolan
