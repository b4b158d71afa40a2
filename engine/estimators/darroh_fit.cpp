/*
 * Fits M(t) in one pass: a check for recaptures, a search over N for the minimum of H001ML, then
 * the variance and both intervals. The first two steps can end the fit early through `stop`, which
 * returns an Estimate with a note and no N-hat or SE. The p-hat(j) and the variance use the
 * unrounded minimiser; only the reported N-hat is a whole number.
 */
#include "engine/estimators/darroh_fit.h"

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

// The recaptures are a count held in a real, so a half separates none from one.
constexpr float kNoRecaptures = 0.5f;              // fewer recaptures than this: none
constexpr float kJustAbove = 1.0000009536743164f;  // 1 + 2^-20: H001ML is not evaluated at M itself
constexpr float kFirstSpan = 10.0f;                // the first interval ends at 10 M(t+1)

}  // namespace

Estimate fitDarroch(const Stats& s, float TOL1, float TOL2, bool profileCurve) {
    Estimate e(CODE_DARR);
    DarrochDetails d;
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    const float rt = s.RTT;
    const float M = s.RMT1;
    const float r = s.NDOT - M;
    const auto stop = [&](LikelihoodFit::Stop why) {
        d.fit.stop = why;
        e.notes.push_back(stopNote(why));
        e.details = d;
        return e;
    };
    if (r < kNoRecaptures) return stop(LikelihoodFit::Stop::noRecaptures);

    const SupportFunction F = [&s](float N) { return H001ML(s, N); };
    const SupportMinimum minimum = minimiseSupport(F, M * kJustAbove, kFirstSpan * M, M, TOL1, TOL2);
    if (minimum.status != SupportSearch::found) return stop(searchStop(minimum.status));
    const float nc = minimum.x;
    d.fit.nhatc = nc;

    // Darroch's asymptotic variance.
    float sum = 0.0f;
    for (int32_t j = 1; j <= t; ++j) {
        const auto nj = static_cast<float>(s.NJ(j));
        d.phat.push_back(nj / nc);
        sum += 1.0f / (nc - nj);
    }
    // With t = 2, n = (20, 20), M = 30 and N-hat c = 40 this is 1 / (0.1 + 0.025 - 0.1) = 40, an
    // SE of about 6.3.
    const float V = 1.0f / (1.0f / (nc - M) + (rt - 1.0f) / nc - sum);
    const float NHAT = wholeNumberMinimum(F, nc);

    // Both intervals are worked from the unrounded minimiser.
    const ProfileLimits limits = profileLimits(F, nc, M, nc, TOL1);
    d.fit.support = supportAtEnds(F, minimum.fx, limits);
    e.nhat = estimateOf(NHAT);
    // A negative V becomes 0 here, which keeps the square root defined.
    e.se = std::sqrt(std::max(0.0f, V));
    e.lognormal = foundInterval(lognormalInterval(nc, M, V, TOL1));
    setProfile(e, F, nc, M, limits, profileCurve);
    // The details are copied, so this must follow the last change to d.
    e.details = d;
    return e;
}

}  // namespace ortolan
