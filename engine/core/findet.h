#pragma once

#include <array>
#include <cstdint>

namespace ortolan {

struct Session;

// Number of population estimators, in the order of their codes:
// 1 null, 2 jack, 3 zipp, 4 remo, 5 darr, 6 mth-, 7 mtb-, 8 mt-c, 9 mh-c, 10 mbh-.
inline constexpr int32_t ESTIMATOR_COUNT = 10;

// Models chosen by model selection (MODSEL): 0 none yet, 1..7 the model whose
// estimator has that code, 8 M(tbh), for which there is no estimator.
inline constexpr int32_t MODSEL_NONE = 0;
inline constexpr int32_t MODSEL_TBH = 8;

// Finds the estimator codes on the current card: EST(i) for each code present,
// all ten for "all ", the selected model's estimator for "appr" (messages 10
// and 11 when there is none). ANY is true when at least one was selected;
// otherwise message 8.
void FINDET(Session& session, int32_t MODSEL, std::array<bool, ESTIMATOR_COUNT>& EST, bool& ANY);

}  // namespace ortolan
