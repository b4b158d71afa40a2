/*
 * Turns the tallies of a simulation into a summary and prints that summary as fixed-width tables.
 * CALC supplies the mean, deviation and bounds of each model's row, and the total rows are formed
 * from the same tallies while the rows are built. The writers take their figures from the summary
 * alone, so it must be complete before printing starts. Headings, rules and rows are laid out
 * separately and line up only through matching widths.
 */
#include "engine/simulation/result_tables.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/fortran_format.h"
#include "engine/simulation/stats_calc.h"

namespace ortolan {

namespace {

// Names are cut out by position, six columns each, so the padding matters: model 4 starts at
// offset 18 and gives " M(bh)".
constexpr std::string_view kModelNames = " M(o)  M(h)  M(b)  M(bh) M(t)  M(th) M(tb)M(tbh)";
constexpr int32_t kEstimatedModels = 7;  // M(o)..M(tb); M(tbh) has no estimator

struct TestLabels {
    std::string_view null, versus, alternative;
};
// Entry test - 1 labels TSTCNT(test), so the order must follow the test numbers. The three parts
// are 6, 9 and 6 columns wide in each entry, which keeps the proportions under their headings.
constexpr std::array<TestLabels, SIM_TESTS> kTestLabels = {{
    {" M(o) ", "   vs.   ", " M(h) "},
    {" M(o) ", "   vs.   ", " M(b) "},
    {" M(o) ", "   vs.   ", " M(t) "},
    {" M(h) ", " vs. not ", " M(h) "},
    {" M(b) ", " vs. not ", " M(b) "},
    {" M(t) ", " vs. not ", " M(t) "},
    {" M(h) ", " vs. not ", " M(bh)"},
    {"      ", " closure ", "      "},
}};

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
std::string dashes(int n) { return std::string(static_cast<size_t>(n), '\xC4'); }
std::string modelName(int32_t k) { return std::string(kModelNames.substr(static_cast<size_t>(k - 1) * 6, 6)); }

// k is the model shown and K the tally it is read from: k itself for estimates, k + SIM_MODELS for
// interval lengths. The count, percentage and failures stay 0 until the caller sets them.
SimulationRow row(const Tallies& tallies, int32_t k, int32_t K) {
    SimulationRow r;
    r.model = k;
    CALC(tallies, r.MEAN, r.SD, r.LOW, r.UPP, r.tallied, K);
    return r;
}

// One row of either table: a count, its percentage, the failures and the
// summary of the tally.
std::string modelRow(const SimulationRow& r) {
    // The widths add up to 80 columns, as do the rules under both headings; a width changed here
    // has to change there too.
    return " " + modelName(r.model) + fmtI(r.count, 6) + blanks(2) + fmtF(r.percent, 8, 2) + blanks(4) +
           fmtI(r.failures, 5) + blanks(3) + fmtF(r.MEAN, 9, 2) + blanks(2) + fmtF(r.SD, 10, 3) + blanks(2) +
           fmtF(r.LOW, 10, 2) + blanks(2) + fmtF(r.UPP, 10, 2);
}

// An empty whole gives 0 instead of a division by zero; 3 of 50 gives 6.
float percentOf(int32_t part, int32_t whole) {
    return whole == 0 ? 0.0f : 100.0f * static_cast<float>(part) / static_cast<float>(whole);
}

void pointEstimates(const SimulationStructure& sc, const SimulationTallies& t, SimulationSummary& summary) {
    int32_t TOTN = 0;
    float TOTS = 0.0f, TOTSS = 0.0f;
    for (int32_t k = 1; k <= SIM_MODELS; ++k) {
        SimulationRow r = row(t.tallies, k, k);
        if (k <= kEstimatedModels) {
            // CALC's mean is turned back into a sum and its deviation into a sum of squares about
            // the model's mean: estimates 390 and 410 come back as 800 and 200. An empty tally
            // adds nothing, since its mean and deviation are 0.
            TOTN += r.tallied;
            TOTS += r.MEAN * static_cast<float>(r.tallied);
            TOTSS += static_cast<float>(r.tallied - 1) * r.SD * r.SD;
        }
        r.failures = t.FAIL_(k);
        // A selection ends in an estimate or a failure, so the two together are the times
        // selected.
        r.count = r.tallied + r.failures;
        r.percent = percentOf(r.count, sc.NREP);
        summary.pointEstimates[static_cast<size_t>(k - 1)] = r;
    }

    // The pooled mean and standard deviation of all estimates: within-model
    // sums of squares plus the spread of the model means about the grand mean.
    SimulationTotal total;
    // Stands when the branch below is not entered: the sum of one estimate is its value, and of
    // none 0.
    total.MEAN = TOTS;
    // Example: M(o) with 390 and 410, M(h) with 430 and 450. The grand mean is 420, the squares
    // within models are 400 and between them 1600, so GSD = sqrt(2000 / 3) = 25.82, H = 25.30 and
    // the bounds are 394.70 and 445.30.
    if (TOTN > 1) {
        const float GMEAN = TOTS / static_cast<float>(TOTN);
        for (int32_t k = 1; k <= kEstimatedModels; ++k) {
            const int32_t count = t.tallies.COUNT(k);
            // A model without estimates has no mean, and 0 / 0 would turn the whole total into a
            // NaN.
            if (count <= 0) continue;
            const float d = t.tallies.SUMS(k) / static_cast<float>(count) - GMEAN;
            TOTSS += static_cast<float>(count) * d * d;
        }
        const float GSD = std::sqrt(TOTSS / static_cast<float>(TOTN - 1));
        const float H = 1.96f * GSD / std::sqrt(static_cast<float>(TOTN));
        total = {TOTN, GMEAN, GSD, GMEAN - H, GMEAN + H};
    }
    // Set outside the branch so that a single estimate is counted as well.
    total.count = TOTN;
    summary.pointTotal = total;
}

void intervalLengths(const SimulationStructure& sc, const SimulationTallies& t, SimulationSummary& summary) {
    int32_t TOTF = 0, TOTC = 0;
    for (int32_t k = 1; k <= SIM_MODELS; ++k) {
        SimulationRow r = row(t.tallies, k, k + SIM_MODELS);
        r.failures = t.FAIL_(k);
        r.count = t.COVER(k);
        // The base is the model's own intervals, not the replications: 3 of 4 gives 75 whatever
        // NREP is.
        r.percent = percentOf(r.count, r.tallied);
        TOTF += r.failures;
        TOTC += r.count;
        summary.intervalLengths[static_cast<size_t>(k - 1)] = r;
    }
    // Replications under M(tbh) are counted in tally 8 but have no interval, so they leave the
    // base along with the failures. With NREP = 50, 2 failures and 3 under M(tbh), the base is 45,
    // and 40 intervals holding N give 88.89 percent.
    const int32_t estimated = sc.NREP - TOTF - t.tallies.COUNT(SIM_MODELS);
    summary.coverageTotal = TOTC;
    summary.coveragePercent = percentOf(TOTC, estimated);
}

void writePointEstimates(const SimulationSummary& s, ResultWriter& out) {
    out.line("");
    out.line("");
    out.line(" " + blanks(20) + "M o d e l   S e l e c t i o n   R e s u l t s");
    out.line("");
    out.line(" " + blanks(34) + "Point Estimates");
    out.line(" " + blanks(62) + "Lower" + blanks(7) + "Upper");
    out.line(" " + blanks(8) + "Times   Percent" + blanks(13) + "Average    Standard  Confidence  Confidence");
    out.line(" " + std::string(" Model Selected Selected  Failures  Estimate  Deviation       Bound       Bound"));
    std::string rule = " " + std::string(" ") + dashes(5) + " " + dashes(8) + " " + dashes(8);
    for (const int n : {8, 8, 9, 10, 10}) rule += blanks(2) + dashes(n);
    out.line(rule);
    for (const SimulationRow& r : s.pointEstimates) out.line(modelRow(r));
    const SimulationTotal& total = s.pointTotal;
    // The 22 blanks span the percentage and failure columns, so 35 columns precede the mean here
    // as in modelRow.
    out.line(" " + std::string(" Total ") + fmtI(total.count, 5) + blanks(22) + fmtF(total.MEAN, 9, 2) + blanks(2) +
             fmtF(total.SD, 10, 3) + blanks(2) + fmtF(total.LOW, 10, 2) + blanks(2) + fmtF(total.UPP, 10, 2));
}

void writeIntervalLengths(const SimulationSummary& s, ResultWriter& out) {
    out.line("");
    out.line("");
    out.line(" " + blanks(24) + "Interval Estimate Lengths");
    out.line("");
    out.line(" " + blanks(36) + "Average" + blanks(19) + "Lower" + blanks(7) + "Upper");
    out.line(" " + blanks(16) + "Percent" + blanks(12) + "Interval    Standard  Confidence  Confidence");
    out.line(" " + std::string("Model Coverage Coverage  Failures    Length   Deviation       Bound       Bound"));
    out.line(" " + dashes(5) + " " + dashes(8) + " " + dashes(8) + blanks(2) + dashes(8) + blanks(2) + dashes(8) +
             blanks(3) + dashes(9) + blanks(2) + dashes(10) + blanks(2) + dashes(10));
    for (const SimulationRow& r : s.intervalLengths) out.line(modelRow(r));
    out.line(" " + std::string(" Total ") + fmtI(s.coverageTotal, 5) + blanks(2) + fmtF(s.coveragePercent, 8, 2));
}

void writeTestSizes(const SimulationSummary& s, ResultWriter& out) {
    for (int k = 0; k < 3; ++k) out.line("");
    out.line(" " + blanks(9) + "T e s t   S i z e   R e s u l t s");
    out.line("");
    out.line("");
    out.line("");
    out.line(" " + blanks(10) + "Test" + blanks(13) + "0.01    0.05    0.10");
    out.line(" " + dashes(23) + blanks(2) + dashes(6) + blanks(2) + dashes(6) + blanks(2) + dashes(6));
    for (int32_t test = 1; test <= SIM_TESTS; ++test) {
        const TestLabels& l = kTestLabels[static_cast<size_t>(test - 1)];
        std::string line = " " + blanks(2) + std::string(l.null) + std::string(l.versus) + std::string(l.alternative);
        // Each proportion takes 8 columns, matching the two blanks and six dashes of the rule
        // above it.
        for (const float size : s.testSizes[static_cast<size_t>(test - 1)]) line += fmtF(size, 8, 2);
        out.line(line);
    }
}

}  // namespace

SimulationSummary summariseSimulation(const SimulationStructure& sc, const SimulationTallies& tallies,
                                      const Title& DATLBL) {
    SimulationSummary summary;
    summary.structure = sc;
    summary.label = DATLBL;
    pointEstimates(sc, tallies, summary);
    intervalLengths(sc, tallies, summary);
    summary.testSizesPrinted = sc.IEST == IEST_APPROPRIATE;
    for (int32_t test = 1; test <= SIM_TESTS; ++test) {
        // Filled for every estimator; testSizesPrinted alone decides whether the table appears.
        // The counts are cumulative over the levels, so 2, 5 and 5 rejections in 50 replications
        // give 0.04, 0.10 and 0.10.
        const RejectionCounts& counts = tallies.TSTCNT(test);
        for (size_t level = 0; level < counts.size(); ++level) {
            summary.testSizes[static_cast<size_t>(test - 1)][level] =
                static_cast<float>(counts[level]) / static_cast<float>(sc.NREP);
        }
    }
    // Copied, so the summary does not depend on the tallies staying alive.
    summary.replicates = tallies.replicates;
    summary.replicatesRun = tallies.replicatesRun;
    return summary;
}

void printResultTables(const SimulationSummary& summary, ResultWriter& out) {
    out.page();
    out.line("");
    out.line(" Data simulation procedure. See field procedures in Monograph for details.");
    out.line(" " + std::string(summary.label.begin(), summary.label.end()));
    writePointEstimates(summary, out);
    writeIntervalLengths(summary, out);
    if (summary.testSizesPrinted) writeTestSizes(summary, out);
}

void printResultTables(const SimulationControl& sc, const Title& DATLBL, ResultWriter& out) {
    // sc is passed twice because it is both the structure and the tallies, through its two bases.
    printResultTables(summariseSimulation(sc, sc, DATLBL), out);
}

}  // namespace ortolan
