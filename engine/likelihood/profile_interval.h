#pragma once

#include <optional>

#include "engine/core/result_writer.h"
#include "engine/likelihood/lognormal_interval.h"
#include "engine/numerics/localm.h"

namespace ortolan {

// What RTFLSP returns when its bracket holds no sign change.
inline constexpr float PROFILE_NOT_BRACKETED = -1.0f;

// The ends of a profile likelihood interval as RTFLSP found them.
struct ProfileLimits {
    float lower;
    float upper;
};

// Profile likelihood interval of a likelihood estimator: the sizes N on
// either side of the minimiser NHATC where the support F has risen by 1.92
// above F(NHATC), so that twice the log-likelihood ratio reaches the 95
// percent point of chi-square with 1 degree of freedom (3.84).
//   lower: RTFLSP on [M, BRACKET]; M where RTFLSP finds no sign change;
//   upper: RTFLSP on [BRACKET, 20 BRACKET], -1.0 where it finds none.
// BRACKET is the whole-number N-hat or the unrounded NHATC, as the estimator
// says. TOL is the root finder's tolerance (TOL1). 32-bit working values.
ProfileLimits profileLimits(const SupportFunction& F, float NHATC, float M, float BRACKET, float TOL);

// The upper end, unless RTFLSP could not bracket it.
std::optional<float> upperEnd(ProfileLimits limits);

// The bounds an estimator returns and prints: the integer parts of the ends.
IntervalBounds profileBounds(ProfileLimits limits);

// The support at its minimum (the 32-bit value the minimiser kept) and at
// the two ends of the profile interval (as 32-bit reals), which the debug
// lines show.
struct SupportAtEnds {
    float minimum;
    float atLower;
    float atUpper;
};

SupportAtEnds supportAtEnds(const SupportFunction& F, float fmin, ProfileLimits limits);

// The three debug lines of a profile interval, list-directed:
// "log-likelihood = ", "lower log-likelihood = ", "upper log-likelihood = ".
void writeProfileDebugLines(ResultWriter& out, SupportAtEnds support);

}  // namespace ortolan
