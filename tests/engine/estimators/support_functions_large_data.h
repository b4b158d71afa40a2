#pragma once

#include <random>
#include <string>
#include <vector>

namespace ortolan::testing {

// The largest data the record holds: 500 animals on 18 occasions, each
// caught on an occasion with probability 1/10 (std::mt19937 with seed 500,
// whose sequence the standard fixes, so the data are the same everywhere).
inline std::vector<std::string> largeHistories() {
    std::mt19937 g(500);
    std::vector<std::string> histories;
    while (histories.size() < 500) {
        std::string h;
        for (int j = 0; j < 18; ++j) h += g() % 10 == 0 ? '1' : '0';
        if (h.find('1') != std::string::npos) histories.push_back(h);
    }
    return histories;
}

}  // namespace ortolan::testing
