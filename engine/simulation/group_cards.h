#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/card.h"
#include "engine/core/fortran_array.h"
#include "engine/simulation/simulation_control.h"

namespace ortolan {

// What reading one structure card came to: the messages to write (all
// errors, in order) and whether the task ends after them.
struct CardReading {
    std::vector<int32_t> messages;
    bool ended = false;
};

// A "heterogeneity=" or "behavior=" card from column SCOL: the number of
// groups NG, the animals NS(g) and the records PAR(g) of each group.
//
// Plain form (no "beta" anywhere on the card): pairs n p read all at once;
// group g takes NS(g) = n (truncated) and the bounds of PAR(g) = p, its
// alpha and beta keeping their earlier values. A scan failure: message 4,
// the task ends; an odd count: message 4, the card is still used; more than
// 20 numbers: message 5, the task ends.
//
// Beta form: per group a count followed by either one probability p or
// "beta(" alpha, beta, L, U and a closing ")". A value or ")" that cannot
// be read, or a count with nothing after it: message 4; an eleventh group:
// message 5; both end the task.
//
// Group sizes that do not add up to N: message 6, the task ends.
CardReading readGroupCard(const Card& card, int32_t SCOL, int32_t N, int32_t& NG, Array1<int32_t, SIM_MAX_GROUPS>& NS,
                          Array1<BetaRecord, SIM_MAX_GROUPS>& PAR);

// A "time=" card from column SCOL: one record for each of the t occasions.
// Plain form: exactly t probabilities (another count: message 6), each the
// bounds of TPAR(j). Beta form: for each occasion a probability or a
// "beta(" group; an occasion without a value: message 6. A value or ")"
// that cannot be read: message 4. Each ends the task.
CardReading readTimeCard(const Card& card, int32_t SCOL, int32_t t, Array1<BetaRecord, SIM_MAX_OCCASIONS>& TPAR);

}  // namespace ortolan
