#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ortolan {

// Which likelihood a model maximises. Models of the two kinds are ranked
// and averaged separately: their likelihoods are of different data.
enum class LikelihoodKind {
    full,         // N in the likelihood (Darroch 1958; the Monograph)
    conditional,  // each caught animal's history given that it was caught (Huggins 1989)
};

// One model of the table. Every capture probability is a logistic function
// of a linear predictor
//   logit p = alpha(class) + tau(occasion) + beta [caught before] + sum gamma_m z_m,
// with tau(1) = 0 and each term present or not: `classes` two for a
// two-class mixture (Pledger 2000), `time` an effect per occasion,
// `behaviour` a behavioural effect once an animal has been caught, and
// `covariates` the individual covariates (conditional models only).
struct ModelDefinition {
    std::string name;  // as the table shows it: "M0", "Mth2", "p(b+sex)"
    LikelihoodKind kind = LikelihoodKind::full;
    int32_t classes = 1;
    bool time = false;
    bool behaviour = false;
    std::vector<size_t> covariates;  // indices into ModelData::covariates
    // Reported as its coefficients on the logit scale (the p(TERMS) models)
    // rather than as probabilities (the named models).
    bool coefficients = false;
};

// Where each term of the linear predictor sits in the working parameter
// vector: [ln f0] [alpha 1..classes] [tau 2..t] [beta] [logit pi] [gamma 1..m],
// a term that the model lacks taking no place (index -1). f0 = N - M(t+1)
// is on the log scale, pi (the weight of class 1) on the logit scale.
struct ParameterLayout {
    int32_t occasions = 0;
    int32_t classes = 1;
    int32_t lnf0 = -1;
    int32_t alpha = -1;
    int32_t tau = -1;  // the place of tau(2); tau(j) is at tau + j - 2
    int32_t beta = -1;
    int32_t rho = -1;    // logit pi
    int32_t gamma = -1;  // gamma(1); gamma(m) is at gamma + m - 1
    int32_t covariates = 0;
    int32_t size = 0;  // K, the number of parameters, N included
};

ParameterLayout layoutOf(const ModelDefinition& definition, int32_t occasions);

// The ten models of the table by default: the six full-likelihood models
// M0, Mt, Mb, Mh2, Mth2, Mbh2 and the four conditional ones M0c, Mtc, Mbc,
// Mtbc.
std::optional<ModelDefinition> namedModel(std::string_view name);  // one of the ten, in any case
std::vector<ModelDefinition> defaultModels();

}  // namespace ortolan
