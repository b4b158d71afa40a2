#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ortolan {

// What the likelihood models are fitted to: the capture histories of the
// M(t+1) animals caught on t occasions and, optionally, numeric individual
// covariates. The caller builds it from the capture store (or from R data).
struct IndividualCovariate {
    std::string name;            // matched to the card's names in any case
    std::vector<double> values;  // one per animal, in the order of `histories`
};

struct ModelData {
    int32_t occasions = 0;  // t, 2..MAX_MODEL_OCCASIONS
    // histories[i][j] is 1 when animal i was caught on occasion j + 1, else 0;
    // every animal is caught at least once.
    std::vector<std::vector<uint8_t>> histories;
    std::vector<IndividualCovariate> covariates;
};

inline constexpr int32_t MIN_MODEL_OCCASIONS = 2;
inline constexpr int32_t MAX_MODEL_OCCASIONS = 18;

// Why the data cannot be fitted, in a sentence for the listing; none when
// they can: t out of range, no animal, a history of the wrong length, a
// cell other than 0 or 1, an animal never caught, a covariate with the
// wrong number of values, a value that is not finite, a covariate name that
// is empty, repeated (in any case) or that a model term reserves (t, b).
std::optional<std::string> checkModelData(const ModelData& data);

// The index of the covariate named `name` (any case) in data.covariates.
std::optional<size_t> findCovariate(const ModelData& data, std::string_view name);

}  // namespace ortolan
