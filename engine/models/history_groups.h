#pragma once

#include <cstdint>
#include <vector>

#include "engine/models/model_data.h"

namespace ortolan {

// The animals with the same history (and the same values of the model's
// covariates) as one group: the likelihoods sum over groups, each term
// weighted by its count.
struct HistoryGroup {
    uint32_t caught = 0;             // bit j set when caught on occasion j + 1
    int32_t first = 0;               // the first occasion caught, from 0
    double count = 0.0;              // animals in the group
    std::vector<double> covariates;  // the model's covariates, in its order
};

struct GroupedHistories {
    int32_t occasions = 0;
    int32_t animals = 0;  // M(t+1)
    std::vector<HistoryGroup> groups;
};

// Groups the histories of checked data (checkModelData) by history and by
// the values of the covariates chosen (indices into data.covariates).
GroupedHistories groupHistories(const ModelData& data, const std::vector<size_t>& covariates);

}  // namespace ortolan
