#include "engine/simulation/result_tables.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/fortran_format.h"
#include "engine/simulation/stats_calc.h"

namespace ortolan {

namespace {

constexpr std::string_view kModelNames = " M(o)  M(h)  M(b)  M(bh) M(t)  M(th) M(tb)M(tbh)";
constexpr int32_t kEstimatedModels = 7;  // M(o)..M(tb); M(tbh) has no estimator

struct TestLabels {
    std::string_view null, versus, alternative;
};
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

struct Summary {
    float MEAN = 0.0f, SD = 0.0f, LOW = 0.0f, UPP = 0.0f;
    int32_t NN = 0;
};

Summary summary(const Tallies& tallies, int32_t K) {
    Summary s;
    CALC(tallies, s.MEAN, s.SD, s.LOW, s.UPP, s.NN, K);
    return s;
}

// One row of either table: a count, its percentage, the failures and the
// summary of the tally.
std::string modelRow(int32_t k, int32_t count, float percent, int32_t failures, const Summary& s) {
    return " " + modelName(k) + fmtI(count, 6) + blanks(2) + fmtF(percent, 8, 2) + blanks(4) + fmtI(failures, 5) +
           blanks(3) + fmtF(s.MEAN, 9, 2) + blanks(2) + fmtF(s.SD, 10, 3) + blanks(2) + fmtF(s.LOW, 10, 2) +
           blanks(2) + fmtF(s.UPP, 10, 2);
}

float percentOf(int32_t part, int32_t whole) {
    return whole == 0 ? 0.0f : 100.0f * static_cast<float>(part) / static_cast<float>(whole);
}

void writePointEstimates(const SimulationControl& sc, ResultWriter& out) {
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

    int32_t TOTN = 0;
    float TOTS = 0.0f, TOTSS = 0.0f;
    for (int32_t k = 1; k <= SIM_MODELS; ++k) {
        const Summary s = summary(sc.tallies, k);
        if (k <= kEstimatedModels) {
            TOTN += s.NN;
            TOTS += s.MEAN * static_cast<float>(s.NN);
            TOTSS += static_cast<float>(s.NN - 1) * s.SD * s.SD;
        }
        const int32_t selected = s.NN + sc.FAIL_(k);
        out.line(modelRow(k, selected, percentOf(selected, sc.NREP), sc.FAIL_(k), s));
    }

    // The pooled mean and standard deviation of all estimates: within-model
    // sums of squares plus the spread of the model means about the grand mean.
    Summary total;
    total.MEAN = TOTS;
    if (TOTN > 1) {
        const float GMEAN = TOTS / static_cast<float>(TOTN);
        for (int32_t k = 1; k <= kEstimatedModels; ++k) {
            const int32_t count = sc.tallies.COUNT(k);
            if (count <= 0) continue;
            const float d = sc.tallies.SUMS(k) / static_cast<float>(count) - GMEAN;
            TOTSS += static_cast<float>(count) * d * d;
        }
        const float GSD = std::sqrt(TOTSS / static_cast<float>(TOTN - 1));
        const float H = 1.96f * GSD / std::sqrt(static_cast<float>(TOTN));
        total = {GMEAN, GSD, GMEAN - H, GMEAN + H, TOTN};
    }
    out.line(" " + std::string(" Total ") + fmtI(TOTN, 5) + blanks(22) + fmtF(total.MEAN, 9, 2) + blanks(2) +
             fmtF(total.SD, 10, 3) + blanks(2) + fmtF(total.LOW, 10, 2) + blanks(2) + fmtF(total.UPP, 10, 2));
}

void writeIntervalLengths(const SimulationControl& sc, ResultWriter& out) {
    out.line("");
    out.line("");
    out.line(" " + blanks(24) + "Interval Estimate Lengths");
    out.line("");
    out.line(" " + blanks(36) + "Average" + blanks(19) + "Lower" + blanks(7) + "Upper");
    out.line(" " + blanks(16) + "Percent" + blanks(12) + "Interval    Standard  Confidence  Confidence");
    out.line(" " + std::string("Model Coverage Coverage  Failures    Length   Deviation       Bound       Bound"));
    out.line(" " + dashes(5) + " " + dashes(8) + " " + dashes(8) + blanks(2) + dashes(8) + blanks(2) + dashes(8) +
             blanks(3) + dashes(9) + blanks(2) + dashes(10) + blanks(2) + dashes(10));

    int32_t TOTF = 0, TOTC = 0;
    for (int32_t k = 1; k <= SIM_MODELS; ++k) {
        const Summary s = summary(sc.tallies, k + SIM_MODELS);
        TOTF += sc.FAIL_(k);
        TOTC += sc.COVER(k);
        out.line(modelRow(k, sc.COVER(k), percentOf(sc.COVER(k), s.NN), sc.FAIL_(k), s));
    }
    const int32_t estimated = sc.NREP - TOTF - sc.tallies.COUNT(SIM_MODELS);
    out.line(" " + std::string(" Total ") + fmtI(TOTC, 5) + blanks(2) + fmtF(percentOf(TOTC, estimated), 8, 2));
}

void writeTestSizes(const SimulationControl& sc, ResultWriter& out) {
    for (int k = 0; k < 3; ++k) out.line("");
    out.line(" " + blanks(9) + "T e s t   S i z e   R e s u l t s");
    out.line("");
    out.line("");
    out.line("");
    out.line(" " + blanks(10) + "Test" + blanks(13) + "0.01    0.05    0.10");
    out.line(" " + dashes(23) + blanks(2) + dashes(6) + blanks(2) + dashes(6) + blanks(2) + dashes(6));
    for (int32_t test = 1; test <= SIM_TESTS; ++test) {
        const TestLabels& l = kTestLabels[static_cast<size_t>(test - 1)];
        std::string row = " " + blanks(2) + std::string(l.null) + std::string(l.versus) + std::string(l.alternative);
        for (const int32_t count : sc.TSTCNT(test)) {
            row += fmtF(static_cast<float>(count) / static_cast<float>(sc.NREP), 8, 2);
        }
        out.line(row);
    }
}

}  // namespace

void printResultTables(const SimulationControl& sc, const Title& DATLBL, ResultWriter& out) {
    out.page();
    out.line("");
    out.line(" Data simulation procedure. See field procedures in Monograph for details.");
    out.line(" " + std::string(DATLBL.begin(), DATLBL.end()));
    writePointEstimates(sc, out);
    writeIntervalLengths(sc, out);
    if (sc.IEST == IEST_APPROPRIATE) writeTestSizes(sc, out);
}

}  // namespace ortolan
