#pragma once

#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// The jackknife of JACK (see jack.h) without printing: the coefficients, the
// estimates of orders 1..5 with their tests, powers and weights, the
// interpolation (JackknifeDetails), N-hat, the weighted SE and the log-normal
// interval (worked with TOL2).
Estimate fitJackknife(const Stats& s, float TOL2);

}  // namespace ortolan
