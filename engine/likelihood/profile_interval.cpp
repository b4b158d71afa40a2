/*
 * Finds the two ends of a profile interval by root finding and derives from them the printed
 * bounds and the support values of the debug lines. The two ends fail differently: a missing lower
 * end becomes M, while a missing upper end stays as the marker -1.0.
 */
#include "engine/likelihood/profile_interval.h"

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/numerics/rtflsp.h"

namespace ortolan {

namespace {

constexpr float kUpperSpan = 20.0f;  // the upper root is sought up to 20 times N

}  // namespace

ProfileLimits profileLimits(const SupportFunction& F, float NHATC, float M, float BRACKET, float TOL) {
    float lower = RTFLSP(F, NHATC, M, BRACKET, TOL);
    if (lower == PROFILE_NOT_BRACKETED) lower = M;
    const float upper = RTFLSP(F, NHATC, BRACKET, kUpperSpan * BRACKET, TOL);
    return {lower, upper};
}

std::optional<float> upperEnd(ProfileLimits limits) {
    // Callers that need to tell a real upper end from the marker go through here.
    return limits.upper == PROFILE_NOT_BRACKETED ? std::nullopt : std::optional<float>(limits.upper);
}

IntervalBounds profileBounds(ProfileLimits limits) {
    // Fractions are dropped, not rounded, so 57.9 gives 57; the marker comes through as -1.
    return {truncateToInt(limits.lower), truncateToInt(limits.upper)};
}

SupportAtEnds supportAtEnds(const SupportFunction& F, float fmin, ProfileLimits limits) {
    return {fmin, static_cast<float>(F(limits.lower)), static_cast<float>(F(limits.upper))};
}

void writeProfileDebugLines(ResultWriter& out, SupportAtEnds support) {
    out.line(ListDirected().text("log-likelihood = ").real(support.minimum).str());
    out.line(ListDirected().text("lower log-likelihood = ").real(support.atLower).str());
    out.line(ListDirected().text("upper log-likelihood = ").real(support.atUpper).str());
}

}  // namespace ortolan
