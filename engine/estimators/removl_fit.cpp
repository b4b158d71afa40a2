/*
 * Tests whether the catches decline enough, then minimises a function of N alone and derives the
 * remaining results from the minimum. Either step can end the fit through the stop lambda, which
 * also keeps the criterion's value for the listing. The unrounded minimiser nc gives p-hat, the
 * variance and the profile interval; the whole-number NHAT is reported and enters the log-normal
 * interval.
 */
#include "engine/estimators/removl_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/estimators/intervals.h"
#include "engine/estimators/likelihood_estimate.h"
#include "engine/estimators/removl_search.h"
#include "engine/likelihood/lognormal_interval.h"
#include "engine/likelihood/profile_interval.h"
#include "engine/likelihood/support_functions.h"
#include "engine/likelihood/support_functions_minimum.h"

namespace ortolan {

namespace {

constexpr float kNoRecaptures = 0.1f;  // |n. - M| below this: no recaptures

}  // namespace

Estimate fitZippin(const Stats& s, float TOL1, float TOL2, bool profileCurve) {
    Estimate e(CODE_ZIPP);
    ZippinDetails d;
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    const float rt = s.RTT;
    const float M = s.RMT1;
    const float S = s.SUMM;
    std::vector<int32_t> u;
    for (int32_t j = 1; j <= t; ++j) u.push_back(newAnimals(s, j));
    const auto stop = [&](LikelihoodFit::Stop why) {
        d.fit.stop = why;
        e.notes.push_back(stopNote(why, d.failureCriterion));
        e.details = d;
        return e;
    };

    d.failureCriterion = failureCriterion(u, 1);
    // For u = 10, 6, 4 the criterion is 2 * 10 + 0 * 6 - 2 * 4 = 12 and the fit goes on. Equal
    // catches give 0 and stop it.
    if (d.failureCriterion <= 0) return stop(LikelihoodFit::Stop::failureCriterion);

    const SupportFunction F = [&s](float n) { return H010ML(s, n); };
    const SupportMinimum minimum = minimiseSupport(F, M, removalSearchEnd(s), M, TOL1, TOL2);
    if (minimum.status != SupportSearch::found) return stop(searchStop(minimum.status));
    const float nc = minimum.x;
    d.fit.nhatc = nc;
    // With M = 20, nc = 26, t = 3 and S = 26, p-hat = 20 / (78 - 26), about 0.385.
    d.phat = M / (nc * rt - S);
    // Without recaptures chat stays empty, which the listing uses to choose its line.
    if (std::fabs(s.NDOT - M) >= kNoRecaptures) d.chat = (s.NDOT - M) / S;

    // Zippin's variance, from the unrounded minimiser.
    const float q = 1.0f - d.phat;
    const float Q = static_cast<float>(std::pow(static_cast<double>(q), t));
    const float V = nc * Q * (1.0f - Q) / ((1.0f - Q) * (1.0f - Q) - rt * rt * d.phat * d.phat * Q / q);
    const float NHAT = wholeNumberMinimum(F, nc);

    // The log-normal interval from the whole-number N-hat, the profile
    // interval from N-hat c.
    ProfileLimits limits = profileLimits(F, nc, M, nc, TOL1);
    // N cannot be below the animals already caught, so a negative lower limit becomes M. This must
    // precede the two calls below that take the limits.
    if (limits.lower < 0.0f) limits.lower = M;
    d.fit.support = supportAtEnds(F, minimum.fx, limits);
    e.nhat = estimateOf(NHAT);
    e.se = std::sqrt(std::max(0.0f, V));
    e.lognormal = foundInterval(lognormalInterval(NHAT, M, V, TOL1));
    setProfile(e, F, nc, M, limits, profileCurve);
    e.details = d;
    return e;
}

}  // namespace ortolan
