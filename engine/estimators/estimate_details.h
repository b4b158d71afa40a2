#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "engine/likelihood/support_functions_minimum.h"

namespace ortolan {

// What each estimator's own method adds to its Estimate, beyond N-hat, SE
// and the intervals: the intermediate results its listing block shows. All
// reals are the 32-bit working values the estimator printed from.

// One model k of the generalized removal estimator M(bh) (BREMOV): the
// probability of first capture is free on occasions 1..k-1 and constant
// from occasion k on.
struct RemovalModel {
    enum class Outcome {
        failureCriterion,  // FC_k not positive: not fitted
        noMinimum,         // the minimiser found no minimum (`search` says why)
        stopped,           // no new animals on `stopOccasion`: the search over models ends here
        fitted,
    };
    int32_t k = 1;
    Outcome outcome = Outcome::fitted;
    int32_t failureCriterion = 0;  // FC_k
    SupportSearch search = SupportSearch::found;
    int32_t stopOccasion = 0;      // stopped: the occasion named (k, or k - 1 for a vanishing variance term)
    float nhatc = 0.0f;            // stopped and fitted: the minimiser N-hat c
    // fitted:
    float se = 0.0f;               // asymptotic SE of N-hat c
    float chiSquare = 0.0f;        // goodness of fit over the first captures and the animals never caught
    int32_t df = 0;
    float probability = 0.0f;      // of a larger chi-square
    std::vector<float> p;          // p-bar(1..t), probabilities of first capture
    bool accepted = false;         // accepted in its turn (the last one accepted is kept)
};

struct GeneralRemovalDetails {
    std::vector<int32_t> M;               // M(1..t+1)
    std::vector<int32_t> u;               // u(1..t), new animals
    std::vector<RemovalModel> models;     // in the order tried, k = 1, 2, ...
    std::optional<int32_t> keptModel;     // k of the model the estimate gives
};

using EstimateDetails = std::variant<std::monostate, GeneralRemovalDetails>;

}  // namespace ortolan
