#pragma once

#include <cstdint>

#include "engine/estimators/estimator.h"

namespace ortolan {

// JACK: population size under model M(h) (capture probability varying by
// animal) by the generalized jackknife.
// The estimates N(1)..N(5) of orders 1 to 5 are linear in the capture
// frequencies f(i) (coefficients from COEFF); each order is tested against
// the next by a chi-square statistic with 1 d.f., the orders are weighted by
// the powers of those tests (CPOWER), and the estimate returned is the one
// interpolated between the last significant order and the first that is not
// (INTERP), rounded to a whole number, with the weighted standard error and
// the log-normal 95 percent interval. With one animal caught the estimate is
// 1 with standard error 1 and no interval; with none there is no estimate.
// 32-bit reals.
Estimate JACK(EstimatorContext& ctx, const Title& title);

}  // namespace ortolan
