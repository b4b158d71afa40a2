#include "engine/estimators/chaot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/estimators/closed_form_lines.h"
#include "engine/estimators/intervals.h"
#include "engine/likelihood/lognormal_interval.h"

namespace ortolan {

using namespace closed_form;

Estimate CHAOT(EstimatorContext& ctx, const Title& title) {
    Estimate e(CODE_MTC);
    const Stats& s = ctx.stats;
    const bool print = ctx.io.PRINT;
    ResultWriter& out = ctx.out;
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    const float M = s.RMT1;

    if (print) out.page();

    const float f1 = static_cast<float>(s.FK(1));
    const float f2 = static_cast<float>(s.FK(2));
    float A = 0.0f, B = 0.0f, D = 0.0f;
    for (int j = 1; j <= t; ++j) {
        const float z = static_cast<float>(s.ZJ(j));
        A = A + z * z;
        B = B + z * (f1 - z);
        D = D + (z - f1) * (z - f1) * z;
    }
    const float f2p1 = f2 + 1.0f;
    const float NHAT = static_cast<float>(roundToInt(M + (f1 * f1 - A) / (2.0f * f2p1)));
    const float f0 = NHAT - M;
    // With no animal caught N-hat is 0 and the variance undefined (0/0);
    // it is taken as 0, the animals left uncaught being none.
    const float v = NHAT == 0.0f ? 0.0f
                                 : f0 + f0 * f0 * (1.0f / f2p1 + 4.0f / NHAT) - (B * B / NHAT - D) / (f2p1 * f2p1);
    const float SE = std::sqrt(std::max(0.0f, v));

    const IntervalBounds bounds = lognormalInterval(NHAT, M, v, ctx.io.TOL1);
    e.nhat = estimateOf(NHAT);
    e.se = SE;
    e.lognormal = foundInterval(bounds);

    if (print) {
        out.line(" Population estimate under time variation in capture probability.");
        out.line(" See model M(t) of Chao (1989).");
        out.line(titleLine(title));
        writeChaoDataLines(out, t, truncateToInt(M), s.NDOT);
        out.line("");
        out.line("");
        out.line(" Frequencies of capture, f(i)");
        out.line(indexRow("    i=", t));
        out.line(frequencyRow(" f(i)=", std::span<const int32_t>(s.FK.data.data(), static_cast<size_t>(t))));
        out.line("");
        const float T = static_cast<float>(t);
        out.line(" Average probability of capture = " + fmtF(probabilityOrZero(s.NDOT, T * NHAT), 6, 4));
        std::array<float, MAX_OCCASIONS> phat{};
        for (int j = 1; j <= t; ++j) phat[j - 1] = probabilityOrZero(static_cast<float>(s.NJ(j)), NHAT);
        out.line("");
        writeProbabilityRows(out, " p-hat(j) = ", std::span<const float>(phat.data(), static_cast<size_t>(t)), 14,
                             std::string(11, ' '), 16);
        writeChaoEstimateLines(out, " Bias-corrected population estimate is ", NHAT, SE, bounds);
    }
    return e;
}

}  // namespace ortolan
