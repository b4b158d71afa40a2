#pragma once

#include <string>
#include <vector>

#include "engine/data/stats.h"

namespace ortolan::testing {

// The statistics record of a set of capture histories, worked out directly
// from the definitions (independently of the engine's own routine): each
// history is a string of '0' and '1', one character per occasion.
inline Stats statsFromHistories(const std::vector<std::string>& histories) {
    Stats s;
    const int t = histories.empty() ? 0 : static_cast<int>(histories.front().size());
    s.ITT = t;
    s.RTT = static_cast<float>(t);
    int caughtBefore[MAX_OCCASIONS + 2] = {};
    int total = 0;
    int animal = 0;
    for (const std::string& h : histories) {
        ++animal;
        int captures = 0, firstOccasion = 0, onlyOccasion = 0;
        for (int j = 1; j <= t; ++j) {
            if (h[j - 1] != '1') continue;
            ++captures;
            s.NJ(j) += 1;
            if (firstOccasion == 0) firstOccasion = j;
            onlyOccasion = j;
        }
        if (captures == 0) continue;
        for (int j = firstOccasion + 1; j <= t + 1; ++j) caughtBefore[j] += 1;
        s.NCAPK(animal) = captures;
        s.FK(captures) += 1;
        if (captures == 1) s.ZJ(onlyOccasion) += 1;
        for (int i = 1; i <= t; ++i) {
            if (h[i - 1] != '1') continue;
            s.FDAY(i, captures) += 1;
            for (int j = 1; j <= t; ++j) {
                if (j != i && h[j - 1] == '1') s.PAIRS(i, j) += 1;
            }
        }
        total += captures;
    }
    for (int j = 1; j <= t + 1; ++j) s.BIGM(j) = caughtBefore[j];
    s.RMT1 = static_cast<float>(s.BIGM(t + 1));
    s.NDOT = static_cast<float>(total);
    s.MDOT = s.NDOT - s.RMT1;
    int summ = 0;
    for (int j = 1; j <= t; ++j) summ += s.BIGM(j);
    s.SUMM = static_cast<float>(summ);
    return s;
}

}  // namespace ortolan::testing
