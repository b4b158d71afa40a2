#pragma once

#include <nlohmann/json.hpp>

#include "engine/models/model_fit.h"

namespace ortolan {

// The task entry's fields for the likelihood-model table:
//   models: [{model, likelihood ("full" or "conditional"), parameters,
//             log_likelihood, aicc, delta_aicc, weight, n_hat, se,
//             lognormal_interval, profile_interval, converged, note,
//             estimates: [{name, estimate, se}]}],
//   model_average: {full: {n_hat, se, lognormal_interval},
//                   conditional: {n_hat, se, lognormal_interval}}.
// An interval is [lower, upper] with null for an end not found, and null
// when it was not worked out (profile_interval for the conditional
// likelihood, both intervals of a model without N-hat); every other absent
// value is null, and note is null when the model has nothing to say.
nlohmann::ordered_json modelTableJson(const ModelTable& table);

}  // namespace ortolan
