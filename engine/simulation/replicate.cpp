/*
 * Runs the tests and estimators on one simulated data set, then folds the outcome into the task's
 * tallies. The two stages are separate because evaluateReplicate keeps nothing between calls, so
 * stream workers can run it side by side. The outcome must then pass through resolveCarried and
 * tallyReplicate in replicate order, since the first fills gaps from earlier replicates and the
 * second adds to shared counts.
 */
#include "engine/simulation/replicate.h"

#include "engine/data/occasion_list.h"
#include "engine/data/popsts.h"
#include "engine/estimators/estimator_table.h"
#include "engine/hypothesis/closur.h"
#include "engine/hypothesis/htest.h"
#include "engine/likelihood/lognormal_interval.h"
#include "engine/simulation/size.h"
#include "engine/simulation/stats_calc.h"

namespace ortolan {

namespace {

constexpr int32_t kClosureTest = 8;

void runEstimator(int32_t code, const ReplicateSetup& setup, const Stats& stats, ResultWriter& out,
                  ReplicateOutcome& outcome) {
    EstimatorContext ctx{stats, setup.io, out, /*profileCurves=*/false};
    outcome.estimate = partsOf(code).routine(ctx, setup.DATLBL);
}

}  // namespace

int32_t modelIndex(int32_t code) { return describe(code).modelNumber; }

Stats replicateStats(const CaptureStore& store) {
    OccasionList all;
    all.setAll(store.NOCC);
    return computeStats(store, 1.0f, store.XMAX, 1.0f, store.YMAX, all);
}

ReplicateOutcome evaluateReplicate(const ReplicateSetup& setup, const CaptureStore& store, int32_t MODSEL, Stats& stats,
                                   ResultWriter& out) {
    ReplicateOutcome outcome;

    stats = replicateStats(store);
    outcome.RMT1 = stats.RMT1;

    if (setup.IEST == IEST_APPROPRIATE) {
        std::array<float, 8> probabilities{};
        HypothesisContext ctx{stats, store, setup.io, out, MODSEL, probabilities};
        // Copied only when the test gave a result: an element left unset, unlike the 0 in the
        // local array, makes resolveCarried use the earlier value.
        if (!CLOSU1(ctx).noAnimals) outcome.TSTPRB[0] = probabilities[0];
        if (!HTEST1(ctx).stopped) {
            for (size_t i = 1; i < probabilities.size(); ++i) outcome.TSTPRB[i] = probabilities[i];
        }
        // With a choice outside 1..7, as for M(tbh), no estimator runs and outcome.estimate stays
        // empty.
        if (MODSEL >= 1 && MODSEL <= 7) runEstimator(MODSEL, setup, stats, out, outcome);
    } else if (setup.IEST >= 1 && setup.IEST <= ESTIMATOR_COUNT) {
        runEstimator(setup.IEST, setup, stats, out, outcome);
    }
    outcome.MODSEL = MODSEL;
    return outcome;
}

void resolveCarried(CarriedResults& carried, ReplicateOutcome& outcome) {
    // Closure probabilities of 0.30, unset and 0.02 in three successive replicates resolve to
    // 0.30, 0.30 and 0.02. Before a test has given its first value, 0 is carried.
    for (size_t i = 0; i < carried.TSTPRB.size(); ++i) {
        if (!outcome.TSTPRB[i]) outcome.TSTPRB[i] = carried.TSTPRB[i];
        carried.TSTPRB[i] = *outcome.TSTPRB[i];
    }
    if (outcome.estimate) carried.results = carryOver(carried.results, *outcome.estimate);
    outcome.results = carried.results;
}

namespace {

ReplicateRecord tallied(const SimulationStructure& sc, SimulationTallies& t, const Control& io,
                        const ReplicateOutcome& outcome) {
    ReplicateRecord record;
    const bool appropriate = sc.IEST == IEST_APPROPRIATE;
    int32_t k = 0;
    if (appropriate) {
        // Resolved by now: every probability holds a value.
        SIZE(outcome.TSTPRB[0].value(), t.TSTCNT(kClosureTest));
        for (int32_t i = 1; i <= 7; ++i) SIZE(outcome.TSTPRB[static_cast<size_t>(i)].value(), t.TSTCNT(i));
        k = outcome.MODSEL;
        if (k == SIM_MODELS) {
            t.tallies.COUNT(SIM_MODELS) += 1;
            record.model = k;
            return record;
        }
    } else {
        k = modelIndex(sc.IEST);
    }
    // Without an estimate of its own the replicate holds results carried from an earlier one,
    // which must not be tallied again.
    if (!outcome.estimate || k < 1 || k > 7) return record;

    record.model = k;
    const HeldResults& r = outcome.results;
    // Leaving before STATS keeps failures out of the estimate and interval statistics; the record
    // names the model but is not marked estimated.
    if (r.NHAT == 0.0f) {
        t.FAIL_(k) += 1;
        return record;
    }
    STATS(t.tallies, r.NHAT, k);

    float LOW = 0.0f, UPP = 0.0f;
    if (sc.PROFIL) {
        LOW = static_cast<float>(r.LOWER);
        UPP = static_cast<float>(r.UPPER);
    } else {
        // The log-normal interval around M(t+1), not cut to whole numbers.
        const LognormalLimits limits = lognormalLimits(r.NHAT, outcome.RMT1, r.SE * r.SE, io.TOL1);
        LOW = limits.lower;
        UPP = limits.upper;
    }
    const float W = UPP - LOW;
    const float N = static_cast<float>(sc.N);
    const float tolerance = appropriate ? io.TOL2 : io.TOL1;
    // With N = 100, a lower limit of 100.5 still counts as covering if the tolerance is above 0.5.
    // A limit that is not a number fails the comparison, so it counts as not covered.
    record.covered = LOW - N < tolerance && N - UPP < tolerance;
    if (record.covered) t.COVER(k) += 1;
    // Interval lengths share the tallies with the estimates, 8 places on: model 3 uses 3 and 11.
    STATS(t.tallies, W, k + 8);
    record.estimated = true;
    record.NHAT = r.NHAT;
    record.SE = r.SE;
    record.LOW = LOW;
    record.UPP = UPP;
    return record;
}

}  // namespace

ReplicateRecord tallyReplicate(const SimulationStructure& sc, SimulationTallies& tallies, const Control& io,
                               const ReplicateOutcome& outcome) {
    const ReplicateRecord record = tallied(sc, tallies, io, outcome);
    // Past the limit the record is still returned, and replicatesRun goes on counting.
    if (tallies.replicates.size() < SIM_REPLICATES_KEPT) tallies.replicates.push_back(record);
    tallies.replicatesRun += 1;
    return record;
}

}  // namespace ortolan
