#include "engine/simulation/xgen.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/simulation/rbeta.h"
#include "engine/simulation/task_card.h"

namespace ortolan {
namespace {

SimulationControl structure(int32_t N, int32_t t) {
    SimulationControl sc;
    sc.N = N;
    sc.t = t;
    setDefaultStructure(sc);
    return sc;
}

CaptureStore storeFor(const SimulationControl& sc) {
    CaptureStore store;
    store.NANIM = sc.N;
    store.NOCC = sc.t;
    return store;
}

std::string row(const CaptureStore& store, int32_t i) {
    std::string r;
    for (int32_t j = 1; j <= store.NOCC; ++j) r += store.x(i, j) == 1.0f ? '1' : '0';
    return r;
}

// One data set with the generator's results checked in passing.
CaptureStore generate(const SimulationControl& sc, RANDOM& random, MemoryResultWriter* out = nullptr) {
    CaptureStore store = storeFor(sc);
    int32_t MODSEL = 5;
    MemoryResultWriter ignored;
    XGEN(sc, random, store, MODSEL, out != nullptr ? *out : ignored);
    EXPECT_EQ(MODSEL, 0);
    EXPECT_TRUE(store.CAPRD);
    EXPECT_EQ(store.XMAX, 1.0f);
    EXPECT_EQ(store.YMAX, 1.0f);
    return store;
}

// Every record (1, 1, 1, 1): P = 1 on every occasion, every animal is
// caught every time, and RBETA draws nothing, so a data set takes exactly
// N x t uniforms. Cells beyond the N x t block keep what they held.
TEST(Xgen, DefaultStructureCatchesEveryAnimalOnEveryOccasion) {
    const SimulationControl sc = structure(400, 7);
    CaptureStore store = storeFor(sc);
    store.XCAP(400 * 7 + 1) = 7.0f;
    RANDOM random(1234567);
    RANDOM expected = random;
    int32_t MODSEL = 3;
    MemoryResultWriter out;
    XGEN(sc, random, store, MODSEL, out);
    expected.skip(400 * 7);
    EXPECT_EQ(random.SEED(), expected.SEED());
    for (int32_t k = 1; k <= 400 * 7; ++k) {
        ASSERT_EQ(store.XCAP(k), 1.0f) << "cell " << k;
        ASSERT_EQ(store.YCAP(k), 1.0f) << "cell " << k;
    }
    EXPECT_EQ(store.XCAP(400 * 7 + 1), 7.0f);
    EXPECT_EQ(MODSEL, 0);
    EXPECT_TRUE(out.entries().empty());
}

// Six animals on four occasions: two heterogeneity groups (4 animals of
// beta(2, 1.5) on [0.2, 0.9], 2 of a fixed 0.6), a beta behaviour record, and
// occasion records of both kinds, under each pair of the switches "time
// varying" and "animal varying". Matrices and final states by the
// standard-library Python script of the generator (RANDOM, RBETA with
// 32-bit rounding, the draw order of XGEN's header comment).
TEST(Xgen, KnownMatricesUnderTheVariationSwitches) {
    struct Case {
        bool TVARY, AVARY;
        std::vector<std::string> rows;
        int32_t state;
    };
    const std::vector<Case> cases = {
        {false, false, {"1000", "0100", "0110", "1000", "0001", "0101"}, 112886176},
        {false, true, {"0110", "1000", "0010", "0000", "1000", "0010"}, 1543914548},
        {true, false, {"1100", "0100", "0010", "0100", "0010", "1010"}, 324415366},
        {true, true, {"0100", "1100", "0100", "0010", "1000", "1000"}, 1490919753},
    };
    SimulationControl sc = structure(6, 4);
    sc.NHG = 2;
    sc.NH(1) = 4;
    sc.NH(2) = 2;
    sc.HPAR(1) = {2.0f, 1.5f, 0.2f, 0.9f};
    sc.HPAR(2) = {1.0f, 1.0f, 0.6f, 0.6f};
    sc.BPAR(1) = {0.5f, 2.5f, 0.1f, 0.8f};
    sc.TPAR(1) = {1.0f, 1.0f, 0.5f, 1.0f};
    sc.TPAR(2) = {1.0f, 1.0f, 0.7f, 0.7f};
    sc.TPAR(3) = {3.5f, 1.0f, 0.3f, 1.0f};
    sc.TPAR(4) = {1.0f, 1.0f, 0.9f, 0.9f};
    for (const Case& c : cases) {
        sc.TVARY = c.TVARY;
        sc.AVARY = c.AVARY;
        RANDOM random(7654321);
        const CaptureStore store = generate(sc, random);
        std::vector<std::string> rows;
        for (int32_t i = 1; i <= 6; ++i) rows.push_back(row(store, i));
        EXPECT_EQ(rows, c.rows) << "TVARY " << c.TVARY << " AVARY " << c.AVARY;
        EXPECT_EQ(random.SEED(), c.state) << "TVARY " << c.TVARY << " AVARY " << c.AVARY;
    }
}

// Heterogeneity groups of 100, 0 and 100 animals: animals 1..100 take the
// record of group 1 (probability 1), animals 101..200 that of group 3
// (probability 0); the empty group takes none.
TEST(Xgen, AnimalsJoinTheirGroupsInOrder) {
    SimulationControl sc = structure(200, 5);
    sc.NHG = 3;
    sc.NH(1) = 100;
    sc.NH(2) = 0;
    sc.NH(3) = 100;
    sc.HPAR(1) = {1, 1, 1.0f, 1.0f};
    sc.HPAR(2) = {1, 1, 0.5f, 0.5f};
    sc.HPAR(3) = {1, 1, 0.0f, 0.0f};
    RANDOM random(1234567);
    const CaptureStore store = generate(sc, random);
    for (int32_t i = 1; i <= 200; ++i) EXPECT_EQ(row(store, i), i <= 100 ? "11111" : "00000") << "animal " << i;
}

struct Moments {
    double mean, var;
};

Moments momentsOf(const std::vector<double>& x) {
    double s = 0, ss = 0;
    for (const double v : x) {
        s += v;
        ss += v * v;
    }
    const double n = static_cast<double>(x.size());
    return {s / n, (ss - s * s / n) / (n - 1)};
}

// Captures per animal over several data sets.
std::vector<double> captureCounts(const SimulationControl& sc, int32_t dataSets, int32_t seed) {
    RANDOM random(seed);
    std::vector<double> counts;
    for (int32_t d = 0; d < dataSets; ++d) {
        const CaptureStore store = generate(sc, random);
        for (int32_t i = 1; i <= sc.N; ++i) {
            int32_t c = 0;
            for (int32_t j = 1; j <= sc.t; ++j) c += store.x(i, j) == 1.0f ? 1 : 0;
            counts.push_back(c);
        }
    }
    return counts;
}

// A fixed probability 0.3 on 10 occasions: captures per animal are
// binomial(10, 0.3), mean 3 and variance 2.1. Over 2000 animals the
// tolerances are 4 standard errors: 4 sqrt(2.1 / 2000) for the mean and
// 4 * 2.1 * sqrt(2 / 2000) for the variance.
TEST(Xgen, FixedProbabilityGivesBinomialCaptureCounts) {
    SimulationControl sc = structure(500, 10);
    sc.HPAR(1) = {1, 1, 0.3f, 0.3f};
    const Moments m = momentsOf(captureCounts(sc, 4, 2024));
    EXPECT_NEAR(m.mean, 3.0, 4 * std::sqrt(2.1 / 2000));
    EXPECT_NEAR(m.var, 2.1, 4 * 2.1 * std::sqrt(2.0 / 2000));
}

// Heterogeneity beta(0.5, 0.5) on [0, 1] (mean 0.5, variance 0.125), 10
// occasions. Drawn once per animal, the counts are a beta-binomial mixture:
// variance t E[p(1-p)] + t^2 Var p = 10 * 0.125 + 100 * 0.125 = 13.75.
// Drawn afresh on every occasion ("time varying"), each capture is an
// independent trial of probability 0.5: variance 2.5. Tolerances: 4
// standard errors of the mean (sqrt(var / 2000)); for the variance 4 * 2.5 *
// sqrt(2 / 2000) in the binomial case, 15 percent for the mixture.
TEST(Xgen, TimeVaryingDrawsHeterogeneityOnEveryOccasion) {
    SimulationControl sc = structure(500, 10);
    sc.HPAR(1) = {0.5f, 0.5f, 0.0f, 1.0f};
    const Moments fixed = momentsOf(captureCounts(sc, 4, 99));
    EXPECT_NEAR(fixed.mean, 5.0, 4 * std::sqrt(13.75 / 2000));
    EXPECT_NEAR(fixed.var, 13.75, 0.15 * 13.75);
    sc.TVARY = true;
    const Moments varying = momentsOf(captureCounts(sc, 4, 99));
    EXPECT_NEAR(varying.mean, 5.0, 4 * std::sqrt(2.5 / 2000));
    EXPECT_NEAR(varying.var, 2.5, 4 * 2.5 * std::sqrt(2.0 / 2000));
}

// Heterogeneity 0.5 and behaviour 0.4, both fixed: an animal not yet caught
// is caught with probability 0.5, one caught before with 0.5 * 0.4 = 0.2.
// Over 2000 animals on 8 occasions both rates lie within 4 binomial
// standard errors of their values.
TEST(Xgen, BehaviourFactorAppliesFromTheOccasionAfterTheFirstCapture) {
    SimulationControl sc = structure(500, 8);
    sc.HPAR(1) = {1, 1, 0.5f, 0.5f};
    sc.BPAR(1) = {1, 1, 0.4f, 0.4f};
    RANDOM random(31337);
    double firstTrials = 0, firsts = 0, laterTrials = 0, later = 0;
    for (int d = 0; d < 4; ++d) {
        const CaptureStore store = generate(sc, random);
        for (int32_t i = 1; i <= sc.N; ++i) {
            bool caught = false;
            for (int32_t j = 1; j <= sc.t; ++j) {
                const bool now = store.x(i, j) == 1.0f;
                if (caught) {
                    laterTrials += 1;
                    later += now ? 1 : 0;
                } else {
                    firstTrials += 1;
                    firsts += now ? 1 : 0;
                }
                caught = caught || now;
            }
        }
    }
    EXPECT_NEAR(firsts / firstTrials, 0.5, 4 * std::sqrt(0.25 / firstTrials));
    EXPECT_NEAR(later / laterTrials, 0.2, 4 * std::sqrt(0.16 / laterTrials));
}

// Occasion records beta(0.5, 0.5) on [0, 1]. Without "animal varying" the
// factors are drawn once per data set, before any animal, so they are the
// first t variates of the stream (read off a copy of the generator), and
// n(j) / N lies within 4 binomial standard errors of each. With it every
// animal draws its own: n(j) / N is near 0.5 on every occasion.
TEST(Xgen, AnimalVaryingDrawsOccasionFactorsPerAnimal) {
    SimulationControl sc = structure(500, 6);
    for (int32_t j = 1; j <= 6; ++j) sc.TPAR(j) = {0.5f, 0.5f, 0.0f, 1.0f};
    const auto caughtShare = [&](const CaptureStore& store, int32_t j) {
        double n = 0;
        for (int32_t i = 1; i <= sc.N; ++i) n += store.x(i, j) == 1.0f ? 1 : 0;
        return n / sc.N;
    };

    RANDOM random(5551212);
    RANDOM copy = random;
    const CaptureStore shared = generate(sc, random);
    for (int32_t j = 1; j <= 6; ++j) {
        const double p = RBETA(sc.TPAR(j), copy).value;
        EXPECT_NEAR(caughtShare(shared, j), p, 4 * std::sqrt(p * (1 - p) / sc.N) + 1e-9) << "occasion " << j;
    }

    sc.AVARY = true;
    const CaptureStore own = generate(sc, random);
    for (int32_t j = 1; j <= 6; ++j) {
        EXPECT_NEAR(caughtShare(own, j), 0.5, 4 * std::sqrt(0.25 / sc.N)) << "occasion " << j;
    }
}

// A record Johnk's method cannot serve (a shape of 3E9) gives variates that
// are not numbers; the data set says so once, and such animals are never
// caught (no uniform is at or below a probability that is not a number).
TEST(Xgen, UnfoundBetaVariatesAreReportedOnce) {
    SimulationControl sc = structure(3, 2);
    sc.HPAR(1) = {3.0e9f, 1.0f, 0.0f, 1.0f};
    RANDOM random(1234567);
    CaptureStore store = storeFor(sc);
    int32_t MODSEL = 0;
    MemoryResultWriter out;
    EXPECT_EQ(XGEN(sc, random, store, MODSEL, out), 3);
    ASSERT_EQ(out.lines().size(), 2u);
    EXPECT_EQ(out.lines()[1],
              " **  Warning  **      3 beta variates of this data set were not found in 10000 trials;"
              " they are not numbers.");
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(row(store, i), "00");
}

}  // namespace
}  // namespace ortolan

namespace ortolan {
namespace {

// drawsPerDataSet: where it gives a count, XGEN draws exactly that many
// uniforms for every data set (checked on several data sets in a row);
// where the count depends on the data, it gives none.
TEST(Xgen, DrawsPerDataSetIsWhatEachDataSetDraws) {
    struct Case {
        const char* name;
        void (*shape)(SimulationControl&);
        bool fixed;
    };
    const Case cases[] = {
        {"default structure", [](SimulationControl&) {}, true},
        {"fixed probabilities in groups",
         [](SimulationControl& sc) {
             sc.NHG = 2;
             sc.NH(1) = 30;
             sc.NH(2) = 20;
             sc.HPAR(1) = {1, 1, 0.3f, 0.3f};
             sc.HPAR(2) = {1, 1, 0.6f, 0.6f};
             sc.NBG = 2;
             sc.NB(1) = 10;
             sc.NB(2) = 40;
             sc.BPAR(1) = {1, 1, 0.5f, 0.5f};
             sc.BPAR(2) = {1, 1, 0.8f, 0.8f};
             for (int32_t j = 1; j <= sc.t; ++j) sc.TPAR(j) = {1, 1, 0.2f + 0.1f * j, 0.2f + 0.1f * j};
         },
         true},
        {"whole beta shapes",
         [](SimulationControl& sc) {
             sc.HPAR(1) = {2, 3, 0.1f, 0.6f};
             sc.TPAR(2) = {4, 1, 0.5f, 1.0f};
         },
         true},
        {"whole shapes, time and animal varying",
         [](SimulationControl& sc) {
             sc.TVARY = true;
             sc.AVARY = true;
             sc.HPAR(1) = {1, 2, 0.2f, 0.9f};
             sc.TPAR(3) = {3, 1, 0.4f, 1.0f};
         },
         true},
        {"a shape 0 and a negative shape",
         [](SimulationControl& sc) {
             sc.HPAR(1) = {0, 2, 0.2f, 0.9f};
             sc.TPAR(1) = {-1.5f, 1, 0.2f, 0.7f};
         },
         true},
        {"fractional shape",
         [](SimulationControl& sc) {
             sc.HPAR(1) = {1.5f, 2, 0.1f, 0.6f};
         },
         false},
        {"fractional occasion shape, animal varying",
         [](SimulationControl& sc) {
             sc.AVARY = true;
             sc.TPAR(4) = {2, 0.5f, 0.1f, 0.9f};
         },
         false},
        {"behaviour drawn at first captures",
         [](SimulationControl& sc) {
             sc.HPAR(1) = {1, 1, 0.4f, 0.4f};
             sc.BPAR(1) = {2, 2, 0.5f, 1.0f};
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationControl sc = structure(50, 6);
        c.shape(sc);
        const std::optional<uint64_t> draws = drawsPerDataSet(sc);
        ASSERT_EQ(draws.has_value(), c.fixed);
        if (!draws) continue;
        RANDOM random(24680);
        for (int data = 1; data <= 5; ++data) {
            RANDOM expected = random;
            expected.skip(*draws);
            generate(sc, random);
            ASSERT_EQ(random.SEED(), expected.SEED()) << "data set " << data;
        }
    }
}

}  // namespace
}  // namespace ortolan
