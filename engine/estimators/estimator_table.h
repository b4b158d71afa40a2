#pragma once

#include <array>

#include "engine/core/findet.h"
#include "engine/estimators/bremov.h"
#include "engine/estimators/chaoh.h"
#include "engine/estimators/chaot.h"
#include "engine/estimators/chaoth.h"
#include "engine/estimators/darroh.h"
#include "engine/estimators/estimator.h"
#include "engine/estimators/jack.h"
#include "engine/estimators/mtb/mtb.h"
#include "engine/estimators/null_.h"
#include "engine/estimators/pollot.h"
#include "engine/estimators/removl.h"

namespace ortolan {

// The estimators in the order of their codes 1 to 10, the order in which
// the population-estimate task runs them (ESTIMATOR_NAMES names them).
inline constexpr std::array<EstimatorRoutine, ESTIMATOR_COUNT> ESTIMATORS = {
    NULL_, JACK, REMOVL, BREMOV, DARROH, CHAOTH, MTB, CHAOT, CHAOH, POLLOT,
};

}  // namespace ortolan
