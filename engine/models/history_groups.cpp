/*
 * Packs each history into a bit mask and counts the animals that share both the mask and the exact
 * values of the chosen covariates.
 */
#include "engine/models/history_groups.h"

#include <map>
#include <utility>

namespace ortolan {

GroupedHistories groupHistories(const ModelData& data, const std::vector<size_t>& covariates) {
    GroupedHistories g;
    g.occasions = data.occasions;
    g.animals = static_cast<int32_t>(data.histories.size());
    // Groups are numbered in the order of their first animal.
    std::map<std::pair<uint32_t, std::vector<double>>, size_t> index;
    for (size_t i = 0; i < data.histories.size(); ++i) {
        // The history 0, 1, 1 gives caught = 6 and first = 1. The scan for first stops at a set
        // bit, so every history needs a capture.
        uint32_t caught = 0;
        for (int32_t j = 0; j < data.occasions; ++j) {
            if (data.histories[i][j] != 0) caught |= 1u << j;
        }
        std::vector<double> z;
        for (size_t c : covariates) z.push_back(data.covariates[c].values[i]);
        auto key = std::make_pair(caught, z);
        // An existing key keeps its index; a new one gets the position its group takes when pushed
        // below.
        const auto [at, added] = index.try_emplace(key, g.groups.size());
        if (added) {
            HistoryGroup group;
            group.caught = caught;
            while ((caught & (1u << group.first)) == 0) ++group.first;
            group.covariates = std::move(z);
            g.groups.push_back(std::move(group));
        }
        g.groups[at->second].count += 1.0;
    }
    return g;
}

}  // namespace ortolan
