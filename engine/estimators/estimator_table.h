#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/estimator_descriptions.h"
#include "engine/estimators/bremov.h"
#include "engine/estimators/chaoh.h"
#include "engine/estimators/chaot.h"
#include "engine/estimators/chaoth.h"
#include "engine/estimators/darroh.h"
#include "engine/estimators/estimator.h"
#include "engine/estimators/jack.h"
#include "engine/estimators/mss_readers.h"
#include "engine/estimators/mtb/mtb.h"
#include "engine/estimators/null_.h"
#include "engine/estimators/pollot.h"
#include "engine/estimators/removl.h"

namespace ortolan {

struct Engine;

// The reader of an estimator's own sufficient statistics (task read
// population).
using StatisticsReader = std::optional<Estimate> (*)(Engine& engine);

// What runs for each estimator code: the estimator itself and the reader of
// its sufficient statistics. The description of each code (its name, its
// model, the interval it hands on, ...) is ESTIMATOR_DESCRIPTIONS; the two
// tables stand in the same order and the compiler checks them code by code.
struct EstimatorParts {
    std::string_view code;
    EstimatorRoutine routine;
    StatisticsReader reader;
};

// In the order of their codes 1 to 10, the order in which the
// population-estimate task runs them.
inline constexpr std::array<EstimatorParts, ESTIMATOR_COUNT> ESTIMATORS = {{
    {"null", NULL_, READNL},
    {"jack", JACK, READJ},
    {"zipp", REMOVL, READZP},
    {"remo", BREMOV, READRM},
    {"darr", DARROH, READDR},
    {"mth-", CHAOTH, READTH},
    {"mtb-", MTB, READTB},
    {"mt-c", CHAOT, READCT},
    {"mh-c", CHAOH, READCH},
    {"mbh-", POLLOT, READPO},
}};

// The parts of code number 1..10.
constexpr const EstimatorParts& partsOf(int32_t number) { return ESTIMATORS[static_cast<size_t>(number - 1)]; }

// An entry left out leaves its code empty (and its routines null), so a
// code that differs from its description's is what the check looks for;
// some compilers do not take a function's address as a constant in every
// build (-fsanitize=undefined), so the routines themselves are not compared.
constexpr bool everyCodeHasEveryPart() {
    for (const EstimatorDescription& d : ESTIMATOR_DESCRIPTIONS) {
        if (partsOf(d.number).code != d.code) return false;
    }
    return true;
}
static_assert(everyCodeHasEveryPart(), "ESTIMATORS gives every code of ESTIMATOR_DESCRIPTIONS its routine and reader");

}  // namespace ortolan
