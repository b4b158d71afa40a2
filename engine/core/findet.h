#pragma once

#include <array>
#include <cstdint>

#include "engine/core/estimator_descriptions.h"
#include "engine/core/keywords.h"

namespace ortolan {

struct Session;

// Models chosen by model selection (MODSEL): 0 none yet, 1..7 the model whose
// estimator has that code, 8 M(tbh), for which there is no estimator.
inline constexpr int32_t MODSEL_NONE = 0;
inline constexpr int32_t MODSEL_TBH = 8;

// The codes are keywords 11 to 20 of the card language.
constexpr bool codesAreKeywords() {
    for (const EstimatorDescription& d : ESTIMATOR_DESCRIPTIONS) {
        if (keyword(10 + d.number) != d.code) return false;
    }
    return true;
}
static_assert(codesAreKeywords(), "the estimator codes stand in the keyword table as entries 11 to 20");

// Finds the estimator codes on the current card: EST(i) for each code present,
// all ten for "all ", the selected model's estimator for "appr" (messages 10
// and 11 when there is none). ANY is true when at least one was selected;
// otherwise message 8.
void FINDET(Session& session, int32_t MODSEL, std::array<bool, ESTIMATOR_COUNT>& EST, bool& ANY);

}  // namespace ortolan
