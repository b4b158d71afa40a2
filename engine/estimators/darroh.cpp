#include "engine/estimators/darroh.h"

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
#include "engine/likelihood/support_functions.h"
#include "engine/likelihood/support_functions_minimum.h"

namespace ortolan {

namespace {

constexpr float kNoRecaptures = 0.5f;       // fewer recaptures than this: none
constexpr float kJustAbove = 1.0000009536743164f;  // 1 + 2^-20: H001ML is not evaluated at M itself
constexpr float kFirstSpan = 10.0f;         // the first interval ends at 10 M(t+1)
constexpr int32_t kPhatPerLine = 10;
constexpr int32_t kPhatIndent = 11;
constexpr int32_t kPhatMaxLines = 3;

void writeHeading(ResultWriter& out, const Title& title, const std::vector<int32_t>& n, int32_t M) {
    out.line("");
    out.line(" Population estimation with time specific changes in probability of capture.");
    out.line(" See model M(t) of the Monograph for details.");
    out.line(" " + std::string(title.begin(), title.end()));
    out.line("");
    out.line("");
    writeOccasionRow(out, static_cast<int32_t>(n.size()));
    writeCountRow(out, " Animals caught  n(j)= ", n);
    out.line("");
    out.line(" Total animals captured " + fmtI(M, 6));
}

void writeError(ResultWriter& out, const std::string& reason) {
    out.line("");
    out.line("  *** ERROR *** " + reason + "  Analysis stopped. ");
}

}  // namespace

Estimate DARROH(EstimatorContext& ctx, const Title& title) {
    Estimate e(CODE_DARR);
    const Stats& s = ctx.stats;
    const Control& io = ctx.io;
    ResultWriter& out = ctx.out;
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    const float rt = s.RTT;
    const float M = s.RMT1;
    const float r = s.NDOT - M;
    std::vector<int32_t> n;
    for (int32_t j = 1; j <= t; ++j) n.push_back(s.NJ(j));

    if (io.PRINT) {
        out.page();
        writeHeading(out, title, n, s.BIGM(t + 1));
    }
    if (r < kNoRecaptures) {
        e.notes.push_back("No recaptures.");
        if (io.PRINT) writeError(out, e.notes.back());
        return e;
    }

    const SupportFunction F = [&s](float N) { return H001ML(s, N); };
    const SupportMinimum minimum = minimiseSupport(F, M * kJustAbove, kFirstSpan * M, M, io.TOL1, io.TOL2);
    if (minimum.status != SupportSearch::found) {
        e.notes.push_back(minimum.status == SupportSearch::wideningLimit
                              ? "No minimum within " + std::to_string(MAX_WIDENINGS) + " widenings."
                              : "Minimiser did not converge.");
        if (io.PRINT) writeError(out, e.notes.back());
        return e;
    }
    const float nc = minimum.x;

    std::vector<std::string> phat;
    float sum = 0.0f;
    for (int32_t nj : n) {
        phat.push_back(fmtF(static_cast<float>(nj) / nc, 5, 2));
        sum += 1.0f / (nc - static_cast<float>(nj));
    }
    const float V = 1.0f / (1.0f / (nc - M) + (rt - 1.0f) / nc - sum);
    const float SE = std::sqrt(std::max(0.0f, V));
    if (io.PRINT) {
        out.line("");
        out.line("");
        writeFieldRows(out, " p-hat(j)= ", phat, kPhatPerLine, kPhatIndent, kPhatMaxLines);
    }

    // Of the two whole numbers around the minimiser, the one with the
    // smaller support.
    float NHAT = std::trunc(nc);
    if (F(NHAT + 1.0f) < F(NHAT)) NHAT = NHAT + 1.0f;

    // Both intervals are worked from the unrounded minimiser.
    const IntervalBounds lognormal = lognormalInterval(nc, M, V, io.TOL1);
    const ProfileLimits limits = profileLimits(F, nc, M, nc, io.TOL1);
    const IntervalBounds profile = profileBounds(limits);
    e.nhat = estimateOf(NHAT);
    e.se = SE;
    e.lognormal = foundInterval(lognormal);
    e.profile = profileInterval(limits);
    if (!io.PRINT) return e;

    if (io.DEBUG) writeProfileDebugLines(out, F, minimum.fx, limits);
    writeEstimateLines(out, NHAT, SE, lognormal, std::nullopt);
    out.line("");
    out.line(" Profile likelihood interval   " + fmtI(profile.lower, 10) + " to " + fmtI(profile.upper, 10));
    out.line("");
    out.line("");
    out.line("");
    out.line(" Histogram of n(j)");
    out.line("");
    HISTGM(out, n);
    return e;
}

}  // namespace ortolan
