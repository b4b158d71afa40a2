#pragma once

#include "engine/data/stats.h"
#include "engine/estimators/estimate_details.h"
#include "engine/estimators/jack_coeff.h"

namespace ortolan {

// INTERP: the interpolated jackknife estimate.
// With m the first order whose test value X(m) lies below 3.84 (the 5
// percent point of chi-square with 1 d.f.), the estimate's coefficients are
// interpolated between orders m - 1 and m at the point where the test value
// would cross 3.84; when m = 1 the first-order estimate is tested against M
// plus a(1,1) f(1) instead. An estimate below M(t+1), or an undecided
// first-order case, falls back to N(1) = NK(1) with the remark that the data
// are ill-conditioned. The estimate is unrounded; the average probability
// of capture is worked from it rounded. 32-bit reals.
JackInterpolation INTERP(const Stats& s, const JackCoefficients& a, const JackOrderValues& X,
                         const JackOrderValues& NK);

}  // namespace ortolan
