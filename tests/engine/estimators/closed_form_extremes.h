#pragma once

#include <string>
#include <vector>

#include "engine/data/stats.h"
#include "tests/engine/estimators/stats_from_histories.h"

namespace ortolan::testing {

// Extreme data sets at the limits of the statistics record (500 animals,
// 18 occasions), for the closed-form estimators' tests.
struct ExtremeData {
    const char* what;
    Stats stats;
};

inline Stats historiesOf(int animals, int occasions, std::string (*history)(int animal, int occasions)) {
    std::vector<std::string> h;
    for (int k = 0; k < animals; ++k) h.push_back(history(k, occasions));
    return statsFromHistories(h);
}

// Every animal caught on every occasion.
inline Stats allCaughtAlways() {
    return historiesOf(500, 18, [](int, int t) { return std::string(static_cast<size_t>(t), '1'); });
}
// Every animal caught once, all on the first occasion.
inline Stats allOnFirstOccasion() {
    return historiesOf(500, 18, [](int, int t) { return "1" + std::string(static_cast<size_t>(t) - 1, '0'); });
}
// Every animal caught once, animal k on occasion (k mod 18) + 1: occasions
// 1 to 14 have 28 animals, 15 to 18 have 27; no recaptures.
inline Stats onceEachSpread() {
    return historiesOf(500, 18, [](int k, int t) {
        std::string s(static_cast<size_t>(t), '0');
        s[static_cast<size_t>(k % t)] = '1';
        return s;
    });
}
// 18 occasions, no animal caught.
inline Stats nothingCaught() {
    return historiesOf(3, 18, [](int, int t) { return std::string(static_cast<size_t>(t), '0'); });
}
// One occasion, ten animals.
inline Stats oneOccasion() {
    return historiesOf(10, 1, [](int, int) { return std::string("1"); });
}
// No occasion at all (an empty statistics record).
inline Stats noOccasions() { return Stats{}; }

}  // namespace ortolan::testing
