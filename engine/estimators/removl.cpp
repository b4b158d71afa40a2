#include "engine/estimators/removl.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

namespace ortolan {

namespace {

constexpr float kNoRecaptures = 0.1f;  // |n. - M| below this: no recaptures

void writeHeading(ResultWriter& out, const Title& title, const std::vector<int32_t>& M, const std::vector<int32_t>& u) {
    out.line("");
    out.line(" Population estimation with constant probability removal estimator.  ");
    out.line(" See model M(b) of the Monograph for details.");
    out.line(" " + std::string(title.begin(), title.end()));
    out.line("");
    out.line("");
    writeOccasionRow(out, static_cast<int32_t>(u.size()));
    writeCountRow(out, " Total caught    M(j)= ", M);
    writeCountRow(out, " Newly caught    u(j)= ", u);
}

void writeStop(ResultWriter& out, const std::string& note) {
    for (int k = 0; k < 4; ++k) out.line("");
    out.line(" " + note);
}

}  // namespace

Estimate REMOVL(EstimatorContext& ctx, const Title& title) {
    Estimate e(CODE_ZIPP);
    const Stats& s = ctx.stats;
    const Control& io = ctx.io;
    ResultWriter& out = ctx.out;
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    const float rt = s.RTT;
    const float M = s.RMT1;
    const float S = s.SUMM;
    std::vector<int32_t> bigM, u;
    for (int32_t j = 1; j <= t + 1; ++j) bigM.push_back(s.BIGM(j));
    for (int32_t j = 1; j <= t; ++j) u.push_back(newAnimals(s, j));

    if (io.PRINT) {
        out.page();
        writeHeading(out, title, bigM, u);
    }
    const int32_t FC = failureCriterion(u, 1);
    if (FC <= 0) {
        e.notes.push_back("Failure criterion = " + fmtI(FC, 8) + "  analysis stopped.");
        if (io.PRINT) writeStop(out, e.notes.back());
        return e;
    }

    const SupportFunction F = [&s](float n) { return H010ML(s, n); };
    const SupportMinimum minimum = minimiseSupport(F, M, removalSearchEnd(s), M, io.TOL1, io.TOL2);
    if (minimum.status != SupportSearch::found) {
        e.notes.push_back((minimum.status == SupportSearch::wideningLimit
                               ? "No minimum within " + std::to_string(MAX_WIDENINGS) + " widenings,"
                               : std::string("Minimiser did not converge,")) +
                          "  analysis stopped.");
        if (io.PRINT) writeStop(out, e.notes.back());
        return e;
    }
    const float nc = minimum.x;

    const float phat = M / (nc * rt - S);
    if (io.PRINT) {
        out.line("");
        out.line(" Estimated probability of capture, p-hat =   " + fmtF(phat, 8, 6));
        out.line("");
        if (std::fabs(s.NDOT - M) >= kNoRecaptures) {
            const float chat = (s.NDOT - M) / S;
            out.line(" Estimated probability of recapture, c-hat = " + fmtF(chat, 8, 6));
        } else {
            out.line(" No recaptures, so probability of recapture cannot be estimated.");
        }
    }

    // Zippin's variance, from the unrounded minimiser.
    const float q = 1.0f - phat;
    const float Q = static_cast<float>(std::pow(static_cast<double>(q), t));
    const float V = nc * Q * (1.0f - Q) / ((1.0f - Q) * (1.0f - Q) - rt * rt * phat * phat * Q / q);

    // Of the two whole numbers around the minimiser, the one with the
    // smaller support.
    float NHAT = std::trunc(nc);
    if (F(NHAT + 1.0f) < F(NHAT)) NHAT = NHAT + 1.0f;
    const float SE = std::sqrt(std::max(0.0f, V));

    const IntervalBounds lognormal = lognormalInterval(NHAT, M, V, io.TOL1);
    ProfileLimits limits = profileLimits(F, nc, M, nc, io.TOL1);
    if (limits.lower < 0.0f) limits.lower = M;
    const IntervalBounds profile = profileBounds(limits);
    e.nhat = estimateOf(NHAT);
    e.se = SE;
    e.lognormal = foundInterval(lognormal);
    e.profile = profileInterval(limits);

    if (!io.PRINT) return e;
    if (io.DEBUG) writeProfileDebugLines(out, F, minimum.fx, limits);
    writeEstimateLines(out, NHAT, SE, lognormal, profile);
    for (int k = 0; k < 3; ++k) out.line("");
    out.line(" Histogram of u(j)");
    out.line("");
    out.line("");
    HISTGM(out, u);
    return e;
}

}  // namespace ortolan
