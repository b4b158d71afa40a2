#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/models/model_definition.h"

namespace ortolan {

// What one model of the table gave, as a value: the listing, the JSON
// entry and the R package read the same numbers. All doubles; a value the
// fit does not give is none, never a number standing in for it.

// Why a model has no N-hat.
enum class FitState {
    fitted,        // a maximum inside the parameter space, information invertible
    notConverged,  // the maximiser did not reach a maximum
    boundary,      // the maximum lies on the edge: a probability at 0 or 1, a
                   // class of weight 0, or N-hat running away
    singular,      // the information matrix at the maximum is singular
};

struct ValueInterval {
    std::optional<double> lower;
    std::optional<double> upper;
};

// A parameter on its natural scale (a probability, N, a coefficient on the
// logit scale) with its standard error (delta method), none when the model
// gives none.
struct ParameterEstimate {
    std::string name;
    std::optional<double> estimate;
    std::optional<double> se;
};

struct ModelFit {
    ModelDefinition definition;
    int32_t parameters = 0;  // K, N included for the full likelihood
    FitState state = FitState::notConverged;
    std::optional<double> logLikelihood;  // ln L at the maximum (see the likelihoods for the constants)
    std::optional<double> aicc;           // none when not converged or K >= n - 1
    std::optional<int32_t> rank;          // 1 for the lowest AICc of its likelihood kind
    std::optional<double> deltaAicc;
    std::optional<double> weight;  // Akaike weight among the ranked models of its kind
    std::optional<double> nhat;    // only when state is fitted
    std::optional<double> se;
    ValueInterval lognormal;  // Chao (1987) log-normal 95 percent interval
    ValueInterval profile;    // full likelihood: ln L within 1.92 of its maximum
    std::vector<ParameterEstimate> estimates;
    int32_t starts = 1;              // starting points tried
    int32_t lowerMaxima = 0;         // starts that ended at a lower maximum
    std::vector<std::string> notes;  // what the row says about the fit, in sentences
};

// The model-averaged N of one likelihood kind (Buckland et al. 1997).
struct ModelAverage {
    std::optional<double> nhat;
    std::optional<double> se;  // unconditional: sum w_i sqrt(var_i + (N_i - N-bar)^2)
    ValueInterval lognormal;
    std::vector<std::string> models;  // the models averaged
    std::vector<std::string> notes;   // models left out and why
};

struct ModelTable {
    int32_t occasions = 0;
    int32_t animals = 0;           // M(t+1), the n of AICc
    std::vector<ModelFit> models;  // in the order asked for
    ModelAverage full;
    ModelAverage conditional;
};

}  // namespace ortolan
