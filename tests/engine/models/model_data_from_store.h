#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/capture_store.h"
#include "engine/models/model_data.h"

namespace ortolan::testing {

// The histories of the animals of a capture store (a cell not 0 is a
// capture), with each history also as a string of 0 and 1.
struct StoreHistories {
    ModelData data;
    std::vector<std::string> strings;
};

inline StoreHistories historiesOf(const CaptureStore& store) {
    StoreHistories h;
    h.data.occasions = store.NOCC;
    for (int32_t k = 1; k <= store.NANIM; ++k) {
        std::vector<uint8_t> row;
        std::string text;
        for (int32_t j = 1; j <= store.NOCC; ++j) {
            const bool caught = store.x(k, j) != 0.0f;
            row.push_back(caught ? 1 : 0);
            text += caught ? '1' : '0';
        }
        if (text.find('1') == std::string::npos) continue;
        h.data.histories.push_back(row);
        h.strings.push_back(text);
    }
    return h;
}

// Histories from strings of 0 and 1.
inline ModelData modelDataOf(const std::vector<std::string>& histories) {
    ModelData d;
    d.occasions = histories.empty() ? 0 : static_cast<int32_t>(histories.front().size());
    for (const std::string& s : histories) {
        std::vector<uint8_t> row;
        for (char c : s) row.push_back(c == '1' ? 1 : 0);
        d.histories.push_back(row);
    }
    return d;
}

}  // namespace ortolan::testing
