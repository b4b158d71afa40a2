#include "engine/estimators/null_.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/estimators/estimate_lines.h"
#include "engine/estimators/intervals.h"
#include "engine/likelihood/lognormal_interval.h"
#include "engine/likelihood/profile_interval.h"
#include "engine/likelihood/support_functions.h"
#include "engine/likelihood/support_functions_minimum.h"

namespace ortolan {

namespace {

constexpr float kNoRecaptures = 0.5f;  // fewer recaptures than this: none

void writeHeading(ResultWriter& out, const Title& title, const Stats& s, int32_t t) {
    out.line("");
    out.line(" Population estimation with constant probability of capture.");
    out.line(" See model M(o) of the Monograph for details.");
    out.line(" " + std::string(title.begin(), title.end()));
    out.line("");
    out.line("");
    out.line(" Number of trapping occasions was        " + fmtI(s.ITT, 5));
    out.line(" Number of animals captured, M(t+1), was " + fmtI(s.BIGM(t + 1), 5));
    out.line(" Total number of captures, n., was       " + fmtI(truncateToInt(s.NDOT), 5));
}

void writeError(ResultWriter& out, const std::string& reason) {
    out.line("");
    out.line("  ***  ERROR  ***  " + reason + "  Analysis stopped.");
}

}  // namespace

Estimate NULL_(EstimatorContext& ctx, const Title& title) {
    Estimate e(CODE_NULL);
    const Stats& s = ctx.stats;
    const Control& io = ctx.io;
    ResultWriter& out = ctx.out;
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    const float rt = s.RTT;
    const float M = s.RMT1;
    const float ndot = s.NDOT;
    const float r = ndot - M;

    if (io.PRINT) {
        out.page();
        writeHeading(out, title, s, t);
    }
    if (r < kNoRecaptures) {
        e.notes.push_back("No recaptures.");
        if (io.PRINT) writeError(out, e.notes.back());
        return e;
    }

    const SupportFunction F = [&s](float n) { return H000ML(s, n); };
    // The first interval reaches M(t+1) plus a rough estimate of N from the
    // number of recaptures.
    const float b = M + (rt - 1.0f) * ndot * ndot / (2.0f * rt * r);
    const SupportMinimum minimum = minimiseSupport(F, M, b, M, io.TOL1, io.TOL2);
    if (minimum.status != SupportSearch::found) {
        e.notes.push_back(minimum.status == SupportSearch::wideningLimit
                              ? "No minimum within " + std::to_string(MAX_WIDENINGS) + " widenings."
                              : "Minimiser did not converge.");
        if (io.PRINT) writeError(out, e.notes.back());
        return e;
    }
    const float nc = minimum.x;

    const float phat = ndot / (nc * rt);
    if (io.PRINT) {
        out.line("");
        out.line(" Estimated probability of capture, p-hat = " + fmtF(phat, 6, 4));
        out.line("");
        out.line("");
    }

    const float q = 1.0f - phat;
    const float qPowerMinusT = static_cast<float>(std::pow(static_cast<double>(q), -t));
    const float V = nc / (qPowerMinusT + rt - 1.0f - rt / q);
    const float SE = std::sqrt(std::max(0.0f, V));

    // Of the two whole numbers around the minimiser, the one with the
    // smaller support.
    float NHAT = std::trunc(nc);
    if (F(NHAT + 1.0f) < F(NHAT)) NHAT = NHAT + 1.0f;

    const IntervalBounds lognormal = lognormalInterval(NHAT, M, V, io.TOL1, /*computeAtTolerance=*/true);
    const ProfileLimits limits = profileLimits(F, nc, M, NHAT, io.TOL1);
    const IntervalBounds profile = profileBounds(limits);
    e.nhat = estimateOf(NHAT);
    e.se = SE;
    e.lognormal = foundInterval(lognormal);
    e.profile = profileInterval(limits);

    if (io.PRINT) {
        if (io.DEBUG) writeProfileDebugLines(out, F, minimum.fx, limits);
        writeEstimateLines(out, NHAT, SE, lognormal, profile);
    }
    return e;
}

}  // namespace ortolan
