#include "engine/simulation/replicate.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/simulation/task_card.h"

namespace ortolan {
namespace {

SimulationControl control(int32_t IEST, int32_t N, bool profile = false) {
    SimulationControl sc;
    sc.N = N;
    sc.IEST = IEST;
    sc.PROFIL = profile;
    setDefaultStructure(sc);
    return sc;
}

// An outcome whose estimator ran and whose results, carried, are these.
ReplicateOutcome estimate(float NHAT, float SE, int32_t LOWER, int32_t UPPER, float RMT1, int32_t MODSEL = 0) {
    ReplicateOutcome o;
    o.MODSEL = MODSEL;
    o.estimate = Estimate(CODE_NULL);
    o.results = {NHAT, SE, LOWER, UPPER};
    o.RMT1 = RMT1;
    o.TSTPRB.fill(0.5f);
    return o;
}

TEST(Replicate, ModelIndexOfEachEstimatorCode) {
    const std::vector<int32_t> expected = {1, 2, 3, 4, 5, 6, 7, 5, 2, 4};
    for (int32_t code = 1; code <= 10; ++code) EXPECT_EQ(modelIndex(code), expected[code - 1]) << "code " << code;
}

// The log-normal interval around M(t+1) = 100 for N-hat = 120, SE = 10,
// by hand: C = exp(1.96 sqrt(ln 1.25)) = 2.5240537, bounds 107.92376 and
// 150.48107, length 42.557313. N = 110 lies inside, N = 160 outside.
TEST(Replicate, LognormalIntervalAndCoverage) {
    const Control io;
    for (const int32_t N : {110, 160}) {
        SimulationControl sc = control(1, N);
        tallyReplicate(sc, sc, io, estimate(120.0f, 10.0f, 0, 0, 100.0f));
        EXPECT_EQ(sc.tallies.COUNT(1), 1);
        EXPECT_EQ(sc.tallies.SUMS(1), 120.0f);
        EXPECT_EQ(sc.tallies.COUNT(9), 1);
        EXPECT_NEAR(sc.tallies.SUMS(9), 42.557313f, 2e-4f);
        EXPECT_EQ(sc.COVER(1), N == 110 ? 1 : 0) << "N = " << N;
        // The record of the replicate holds what was tallied.
        ASSERT_EQ(sc.replicates.size(), 1u);
        const ReplicateRecord& r = sc.replicates[0];
        EXPECT_EQ(r.model, 1);
        EXPECT_TRUE(r.estimated);
        EXPECT_EQ(r.NHAT, 120.0f);
        EXPECT_EQ(r.SE, 10.0f);
        EXPECT_NEAR(r.LOW, 107.92376f, 2e-4f);
        EXPECT_NEAR(r.UPP, 150.48107f, 2e-4f);
        EXPECT_EQ(r.covered, N == 110) << "N = " << N;
    }
}

// Only the first SIM_REPLICATES_KEPT records are kept, whatever the number
// of replications; all are counted.
TEST(Replicate, RecordsOfTheFirstReplicatesAreKept) {
    const Control io;
    SimulationControl sc = control(1, 110);
    const size_t run = SIM_REPLICATES_KEPT + 5;
    for (size_t r = 0; r < run; ++r) {
        tallyReplicate(sc, sc, io, estimate(r == 0 ? 0.0f : 120.0f, 10.0f, 0, 0, 100.0f));
    }
    EXPECT_EQ(sc.replicates.size(), SIM_REPLICATES_KEPT);
    EXPECT_EQ(sc.replicatesRun, static_cast<int64_t>(run));
    EXPECT_FALSE(sc.replicates.front().estimated);  // a failure: N-hat 0
    EXPECT_EQ(sc.replicates.front().model, 1);
    EXPECT_TRUE(sc.replicates.back().estimated);
}

// With "profile" the estimator's own bounds, as reals: an N on a bound is
// inside, one beyond it is not.
TEST(Replicate, ProfileBoundsAndCoverage) {
    const Control io;
    for (const int32_t N : {90, 130, 131}) {
        SimulationControl sc = control(5, N, true);
        tallyReplicate(sc, sc, io, estimate(110.0f, 7.0f, 90, 130, 100.0f));
        EXPECT_EQ(sc.tallies.SUMS(5 + 8), 40.0f);
        EXPECT_EQ(sc.COVER(5), N <= 130 ? 1 : 0) << "N = " << N;
    }
}

// An estimate of exactly M(t+1): f0 = 0, so the interval is M(t+1) to
// M(t+1), of length 0. The coverage test allows TOL2 with Appropriate and
// TOL1 for one estimator: a bound 2^-22 above N = 1 lies between them.
TEST(Replicate, CoverageToleranceDependsOnTheEstimatorSimulated) {
    const Control io;
    const float justAbove = 1.0f + 0x1p-22f;
    SimulationControl one = control(9, 1);
    tallyReplicate(one, one, io, estimate(1.0f, 0.0f, 0, 0, justAbove));
    EXPECT_EQ(one.COVER(2), 1) << "2^-22 < TOL1";
    EXPECT_EQ(one.tallies.SUMS(10), 0.0f);

    SimulationControl appropriate = control(IEST_APPROPRIATE, 1);
    tallyReplicate(appropriate, appropriate, io, estimate(1.0f, 0.0f, 0, 0, justAbove, 2));
    EXPECT_EQ(appropriate.COVER(2), 0) << "2^-22 > TOL2";
}

TEST(Replicate, FailuresAndModelTbh) {
    const Control io;
    SimulationControl sc = control(IEST_APPROPRIATE, 100);
    ReplicateOutcome failed = estimate(0.0f, 3.0f, 1, 2, 50.0f, 4);
    failed.TSTPRB = {0.03f, 0.01f, 0.5f, 0.2f, 0.1f, 0.07f, 0.0f, 0.9f};
    tallyReplicate(sc, sc, io, failed);
    EXPECT_EQ(sc.FAIL_(4), 1);
    EXPECT_EQ(sc.tallies.COUNT(4), 0);
    EXPECT_EQ(sc.tallies.COUNT(12), 0);
    // Closure test (element 0) is test 8; elements 1..7 tests 1..7.
    EXPECT_EQ(sc.TSTCNT(8), (RejectionCounts{0, 1, 1}));
    EXPECT_EQ(sc.TSTCNT(1), (RejectionCounts{1, 1, 1}));
    EXPECT_EQ(sc.TSTCNT(2), (RejectionCounts{0, 0, 0}));
    EXPECT_EQ(sc.TSTCNT(4), (RejectionCounts{0, 0, 1}));
    EXPECT_EQ(sc.TSTCNT(6), (RejectionCounts{1, 1, 1}));
    EXPECT_EQ(sc.TSTCNT(7), (RejectionCounts{0, 0, 0}));

    ReplicateOutcome tbh;
    tbh.MODSEL = 8;
    tbh.TSTPRB.fill(0.5f);
    tallyReplicate(sc, sc, io, tbh);
    EXPECT_EQ(sc.replicates.back().model, 8);
    EXPECT_FALSE(sc.replicates.back().estimated);
    EXPECT_EQ(sc.tallies.COUNT(8), 1);
    EXPECT_EQ(sc.tallies.SUMS(8), 0.0f);
    EXPECT_EQ(sc.FAIL_(8), 0);
}

// Results a replicate left unset take the values the previous replicate
// left, in replicate order; set results are carried on.
TEST(Replicate, UnsetResultsTakeThePreviousReplicatesValues) {
    CarriedResults carried;
    carried.TSTPRB.fill(0.25f);
    carried.results = {0.0f, 0.0f, 0, 0};

    ReplicateOutcome first;
    first.TSTPRB[0] = 0.7f;
    first.estimate = Estimate(CODE_DARR);
    first.estimate->nhat = 120.0f;
    first.estimate->se = 4.0f;
    first.estimate->profile = Interval::between(110, 140);
    resolveCarried(carried, first);
    EXPECT_EQ(first.TSTPRB[0], 0.7f);
    EXPECT_EQ(first.TSTPRB[3], 0.25f);
    EXPECT_EQ(first.results.LOWER, 110);

    // The jackknife with one animal sets N-hat and SE but no interval.
    ReplicateOutcome second;
    second.estimate = Estimate(CODE_JACK);
    second.estimate->nhat = 1.0f;
    second.estimate->se = 1.0f;
    resolveCarried(carried, second);
    EXPECT_EQ(second.TSTPRB[0], 0.7f);
    EXPECT_EQ(second.TSTPRB[7], 0.25f);
    EXPECT_EQ(second.results.NHAT, 1.0f);
    EXPECT_EQ(second.results.LOWER, 110);
    EXPECT_EQ(second.results.UPPER, 140);
    EXPECT_EQ(carried.results.UPPER, 140);
}

// The jackknife with a single animal caught returns N-hat = SE = 1 and
// leaves its bounds as they were: the estimate has no interval.
TEST(Replicate, JackknifeWithOneAnimalLeavesItsBoundsUnset) {
    CaptureStore store;
    store.NOCC = 3;
    store.NANIM = 2;
    store.XMAX = store.YMAX = 1.0f;
    store.XCAP(2) = store.YCAP(2) = 1.0f;  // animal 1 on occasion 2
    ReplicateSetup setup;
    setup.IEST = 2;
    setup.io.PRINT = false;
    Stats stats;
    MemoryResultWriter out;
    const ReplicateOutcome o = evaluateReplicate(setup, store, 0, stats, out);
    ASSERT_TRUE(o.estimate);
    EXPECT_EQ(o.estimate->nhat, 1.0f);
    EXPECT_FALSE(o.estimate->lognormal.computed());
    EXPECT_EQ(o.RMT1, 1.0f);
    EXPECT_FALSE(o.TSTPRB[0]) << "no tests run for one estimator";
    EXPECT_TRUE(out.entries().empty());
}

}  // namespace
}  // namespace ortolan
