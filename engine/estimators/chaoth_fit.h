#pragma once

#include <string>

#include "engine/data/stats.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

// The estimates of CHAOTH (see chaoth.h) without printing: the three
// coverage rows (gamma^2, N-hat, SE) and p-hat(j) (ChaoThDetails), N-hat,
// SE and the log-normal interval of the third row; or the reason there is
// no estimate, with the zero-width interval at M(t+1). TOL2 replaces a
// negative variance of a row whose gamma^2 is 0.
Estimate fitChaoTh(const Stats& s, float TOL1, float TOL2);

// The line that says why model M(th) gave no estimate.
std::string chaoThStopNote(ChaoThDetails::Stop stop);

}  // namespace ortolan
