/*
 * Finds N by minimising a function of N alone and derives the other results from that minimum. Too
 * few recaptures or a failed search leave through the stop lambda, which records the reason in
 * both the notes and the details. After a successful search the unrounded minimiser nc gives p-hat
 * and the variance, while the whole-number NHAT is reported and goes into the log-normal interval.
 */
#include "engine/estimators/null_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/estimators/intervals.h"
#include "engine/estimators/likelihood_estimate.h"
#include "engine/likelihood/lognormal_interval.h"
#include "engine/likelihood/profile_interval.h"
#include "engine/likelihood/support_functions.h"
#include "engine/likelihood/support_functions_minimum.h"

namespace ortolan {

namespace {

constexpr float kNoRecaptures = 0.5f;  // fewer recaptures than this: none

}  // namespace

Estimate fitNull(const Stats& s, float TOL1, float TOL2, bool profileCurve) {
    Estimate e(CODE_NULL);
    NullDetails d;
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    const float rt = s.RTT;
    const float M = s.RMT1;
    const float ndot = s.NDOT;
    const float r = ndot - M;
    const auto stop = [&](LikelihoodFit::Stop why) {
        d.fit.stop = why;
        e.notes.push_back(stopNote(why));
        e.details = d;
        return e;
    };
    // Must come before b is formed, because b divides by r.
    if (r < kNoRecaptures) return stop(LikelihoodFit::Stop::noRecaptures);

    const SupportFunction F = [&s](float n) { return H000ML(s, n); };
    // The first interval reaches M(t+1) plus a rough estimate of N from the
    // number of recaptures.
    const float b = M + (rt - 1.0f) * ndot * ndot / (2.0f * rt * r);
    // With M = 50, n. = 80 and t = 5, r is 30 and b = 50 + 4 * 6400 / 300, about 135.3.
    const SupportMinimum minimum = minimiseSupport(F, M, b, M, TOL1, TOL2);
    if (minimum.status != SupportSearch::found) return stop(searchStop(minimum.status));
    const float nc = minimum.x;
    d.fit.nhatc = nc;
    // Captures per animal and occasion: 80 captures with nc = 100 and t = 5 give 0.16.
    d.phat = ndot / (nc * rt);

    // The model's asymptotic variance, from the unrounded minimiser.
    const float q = 1.0f - d.phat;
    const float qPowerMinusT = static_cast<float>(std::pow(static_cast<double>(q), -t));
    const float V = nc / (qPowerMinusT + rt - 1.0f - rt / q);
    const float NHAT = wholeNumberMinimum(F, nc);

    // The intervals from the whole-number N-hat.
    const ProfileLimits limits = profileLimits(F, nc, M, NHAT, TOL1);
    d.fit.support = supportAtEnds(F, minimum.fx, limits);
    e.nhat = estimateOf(NHAT);
    // The max turns a negative variance into an SE of 0 instead of taking its square root.
    e.se = std::sqrt(std::max(0.0f, V));
    e.lognormal = foundInterval(lognormalInterval(NHAT, M, V, TOL1, /*computeAtTolerance=*/true));
    setProfile(e, F, nc, M, limits, profileCurve);
    e.details = d;
    return e;
}

}  // namespace ortolan
