#pragma once

#include <array>
#include <string_view>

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

struct EstimatorEntry {
    std::string_view model;   // the model it estimates under
    EstimatorRoutine routine;
};

// The estimators in the order of their codes 1 to 10, the order in which
// the population-estimate task runs them.
inline constexpr std::array<EstimatorEntry, ESTIMATOR_COUNT> ESTIMATORS = {{
    {"M(o)", NULL_},
    {"M(h) jackknife", JACK},
    {"M(b) Zippin", REMOVL},
    {"M(bh) generalized removal", BREMOV},
    {"M(t) Darroch", DARROH},
    {"M(th) Chao", CHAOTH},
    {"M(tb) Burnham", MTB},
    {"M(t) Chao", CHAOT},
    {"M(h) Chao", CHAOH},
    {"M(bh) Pollock and Otto", POLLOT},
}};

}  // namespace ortolan
