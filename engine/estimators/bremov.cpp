#include "engine/estimators/bremov.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/estimators/darroh_removal_lines.h"
#include "engine/estimators/estimate_lines.h"
#include "engine/estimators/histgm.h"
#include "engine/estimators/intervals.h"
#include "engine/likelihood/lognormal_interval.h"
#include "engine/likelihood/profile_interval.h"
#include "engine/estimators/removl_search.h"
#include "engine/likelihood/support_functions.h"
#include "engine/likelihood/support_functions_minimum.h"
#include "engine/numerics/chi_square_tail.h"
#include "engine/numerics/dlgama.h"

namespace ortolan {

namespace {

constexpr float kVanishing = 1.0E-07f;   // a variance term below this ends the search
constexpr float kFewExpected = 2.0f;     // expected values below this are pooled ...
constexpr int32_t kUnpooled = 3;         // ... beyond occasion k + 3
constexpr float kAdequate = 0.2f;        // a fit with P above this is kept for good
constexpr int32_t kPageLines = 55;       // rows of the model table on one page
constexpr int32_t kChartRoom = 30;       // the chart needs a new page from here
constexpr int32_t kRowValues = 7;        // p-bar(j) values on a row line
constexpr int32_t kRowIndent = 39;
constexpr int32_t kRowMaxLines = 3;

void writeHeading(ResultWriter& out, const Title& title) {
    out.line("");
    out.line(" Population estimation with variable probability removal estimator.");
    out.line(" See M(bh) or removal models of the Monograph for details.");
    out.line(" " + std::string(title.begin(), title.end()));
    out.line("");
    out.line("");
}

void writeTableHeading(ResultWriter& out, int32_t t) {
    out.line("");
    out.line("");
    out.line("  k     N-hat   SE(N)  Chi-sq.  Prob.   Estimated p-bar(j),j=1,...," + fmtI(t, 2));
    out.line("");
}

// What a fitted model gives.
struct ModelFit {
    float nc = 0.0f;
    float se = 0.0f;
    float chisq = 0.0f;
    float P = 0.0f;
    std::vector<float> p;  // p-bar(1..t)
};

// How the fit of one model ended.
enum class FitEnd {
    fitted,
    noFit,    // failure criterion, or no minimum: the next model is tried
    stop,     // no new animals on occasion k, or a vanishing variance term
};

}  // namespace

Estimate BREMOV(EstimatorContext& ctx, const Title& title) {
    Estimate e(CODE_REMO);
    const Stats& s = ctx.stats;
    const Control& io = ctx.io;
    ResultWriter& out = ctx.out;
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    const float M = s.RMT1;
    std::vector<int32_t> bigM, u;
    for (int32_t j = 1; j <= t + 1; ++j) bigM.push_back(s.BIGM(j));
    for (int32_t j = 1; j <= t; ++j) u.push_back(newAnimals(s, j));
    const auto U = [&u](int32_t j) { return u[static_cast<size_t>(j - 1)]; };

    float Pbest = 0.0f;
    bool adequate = false;
    int32_t lines = 0;
    if (io.PRINT) {
        out.page();
        writeHeading(out, title);
        out.line("");
        writeOccasionRow(out, t);
        writeCountRow(out, " Total caught    M(j)= ", bigM);
        writeCountRow(out, " Newly caught    u(j)= ", u);
        writeTableHeading(out, t);
        lines = t > 20 ? 18 : 15;
    }
    float NHAT = 0.0f;
    float SE = 0.0f;
    bool kept = false;
    ProfileLimits keptLimits{};
    double C0 = 0.0;
    for (int32_t uj : u) C0 += DLGAMA(static_cast<double>(uj) + 1.0);

    // The printed intervals of the kept model; without one, M(t+1) for both.
    const int32_t mInt = truncateToInt(M);
    IntervalBounds lognormal{mInt, mInt};
    IntervalBounds profile{mInt, mInt};

    for (int32_t k = 1; k <= t - 2; ++k) {
        const int32_t FC = failureCriterion(u, k);
        if (FC <= 0) {
            e.notes.push_back("Model " + std::to_string(k) + ": failure criterion = " + std::to_string(FC) +
                              ", no estimates for this step.");
            if (io.PRINT) {
                out.line(" " + fmtI(k, 4) + "  Failure criterion = " + fmtI(FC, 4) + "  no estimates for this step.");
            }
            ++lines;
            continue;
        }

        H110Inputs in;
        in.k = k;
        for (int32_t j = 1; j < k; ++j) in.u(j) = U(j);
        in.C0 = C0;
        for (int32_t j = k; j <= t; ++j) in.C10 += s.BIGM(j + 1);
        for (int32_t i = 1; i <= t - k + 1; ++i) in.C8 += static_cast<double>(i) * U(k + i - 1);
        const SupportFunction F = [&s, &in](float n) { return H110ML(s, in, n); };

        const SupportMinimum minimum = minimiseSupport(F, M, removalSearchEnd(s), M, io.TOL1, io.TOL2);
        if (minimum.status != SupportSearch::found) {
            e.notes.push_back("Model " + std::to_string(k) +
                              (minimum.status == SupportSearch::wideningLimit
                                   ? ": no minimum within " + std::to_string(MAX_WIDENINGS) + " widenings,"
                                   : std::string(": minimiser did not converge,")) +
                              " no estimates for this step.");
            if (io.PRINT) {
                out.line(" " + fmtI(k, 4) +
                         (minimum.status == SupportSearch::wideningLimit
                              ? "  No minimum within " + std::to_string(MAX_WIDENINGS) + " widenings,"
                              : "  Minimiser did not converge,") +
                         "  no estimates for this step.");
            }
            ++lines;
            continue;
        }
        const float nc = minimum.x;

        // A zero catch on occasion k (or below, a vanishing variance term)
        // leaves nothing to fit: the last kept model's results stand.
        const auto stopAt = [&](int32_t occasion) {
            e.notes.push_back("No new animals captured on day" + fmtI(occasion, 3) +
                              ".  Unable to complete anlysis.  Use estimates:");
            if (io.PRINT) {
                out.line(" " + fmtI(occasion, 2) + fmtF(nc, 10, 2));
                out.line("");
                out.line(" No new animals captured on day" + fmtI(occasion, 3) +
                         ".  Unable to complete anlysis.  Use estimates:");
            }
            lines += 3;
        };
        if (U(k) == 0) {
            stopAt(k);
            break;
        }

        // Probabilities of first capture: free before occasion k, pc from k on;
        // pi(j) is the probability of being caught first on occasion j.
        std::vector<float> p(static_cast<size_t>(t)), pi(static_cast<size_t>(t));
        float P0 = 1.0f;  // of not being caught before occasion k
        float sumPiBefore = 0.0f;
        for (int32_t j = 1; j < k; ++j) {
            const float pj = static_cast<float>(U(j)) / (nc - static_cast<float>(s.BIGM(j)));
            p[j - 1] = pj;
            pi[j - 1] = pj * P0;
            P0 = P0 * (1.0f - pj);
            sumPiBefore += pi[j - 1];
        }
        const int32_t later = t - k + 1;
        const float pc = static_cast<float>((M - static_cast<float>(s.BIGM(k))) /
                                            (static_cast<double>((nc - M) * static_cast<float>(later)) + in.C8));
        float missedSince = 1.0f;  // (1 - pc)^(j - k)
        float sumMissed = 0.0f;    // sum_{i=0..t-k} (1 - pc)^i
        for (int32_t j = k; j <= t; ++j) {
            p[j - 1] = pc;
            pi[j - 1] = pc * P0 * missedSince;
            sumMissed += missedSince;
            missedSince = missedSince * (1.0f - pc);
        }
        const float Q0 = 1.0f - sumPiBefore - pc * P0 * sumMissed;

        float W = 0.0f;
        bool vanishing = false;
        for (int32_t j = 1; j < k; ++j) {
            const float term = (1.0f - p[j - 1]) * pi[j - 1];
            if (term < kVanishing) {
                vanishing = true;
                break;
            }
            W += p[j - 1] * p[j - 1] / term;
        }
        if (vanishing) {
            stopAt(k - 1);
            break;
        }
        const float pcLater = pc * static_cast<float>(later);
        const float A = pcLater * pcLater / ((P0 - Q0) * (1.0f - pc));
        const float V = nc / ((1.0f - Q0) / Q0 - W - A);
        const float SEk = std::sqrt(std::max(0.0f, V));

        // Chi-square test of fit over the first captures and the animals
        // never caught.
        int32_t ndf = t - k - 1;
        float X = 0.0f;
        float Esum = 0.0f;
        for (int32_t j = 1; j <= t; ++j) {
            float E = nc * pi[j - 1];
            Esum += E;
            if (j <= k + kUnpooled || E >= kFewExpected) {
                const float d = static_cast<float>(U(j)) - E;
                X += d * d / E;
                continue;
            }
            float O = 0.0f;
            for (int32_t i = j; i <= t; ++i) O += static_cast<float>(U(i));
            for (int32_t i = j + 1; i <= t; ++i) {
                const float Ei = nc * pi[i - 1];
                E += Ei;
                Esum += Ei;
            }
            ndf -= t - j;
            X += (E - O) * (E - O) / E;
            break;
        }
        X += (Esum - M) * (Esum - M) / (nc - Esum);
        const float P = chiSquareTail(X, ndf);

        if (k == 1 || (!adequate && P >= Pbest)) {
            NHAT = std::trunc(nc + 0.5f);
            SE = SEk;
            Pbest = P;
            if (P > kAdequate) adequate = true;
            const ProfileLimits limits = profileLimits(F, nc, M, nc, io.TOL1);
            profile = profileBounds(limits);
            kept = true;
            keptLimits = limits;
            lognormal = lognormalInterval(NHAT, M, SE * SE, io.TOL1);
        }

        if (io.PRINT) {
            std::vector<std::string> fields;
            for (float pj : p) fields.push_back(fmtF(pj, 6, 3));
            const std::string lead = " " + fmtI(k, 2) + fmtF(nc, 10, 2) + " " + fmtG(SEk, 11, 3) +
                                     fmtF(X, 5, 2) + fmtF(P, 7, 4) + "  ";
            lines += writeFieldRows(out, lead, fields, kRowValues, kRowIndent, kRowMaxLines);
            if (lines >= kPageLines) {
                out.page();
                writeHeading(out, title);
                writeTableHeading(out, t);
                lines = 8;
            }
        }
    }

    if (kept) {
        e.nhat = estimateOf(NHAT);
        e.se = SE;
        e.lognormal = foundInterval(lognormal);
        e.profile = profileInterval(keptLimits);
    }
    if (!io.PRINT) return e;
    writeEstimateLines(out, NHAT, SE, lognormal, profile);
    lines += 5;
    if (lines >= kChartRoom) {
        out.page();
        writeHeading(out, title);
        lines = 5;
    }
    for (int k = 0; k < 3; ++k) out.line("");
    out.line(" Histogram of u(j)");
    out.line("");
    out.line("");
    HISTGM(out, u);
    return e;
}

}  // namespace ortolan
