#pragma once

#include <optional>

#include "engine/models/model_fit.h"

namespace ortolan {

// AICc of Hurvich and Tsai (1989), -2 ln L + 2K + 2K(K + 1) / (n - K - 1),
// with n = M(t+1); none when K >= n - 1, where it is not defined.
std::optional<double> aiccOf(double logLikelihood, int32_t K, int32_t n);

// Sets AICc, the rank, Delta AICc and the Akaike weight
// exp(-Delta/2) / sum exp(-Delta/2) of every model with a maximum, within
// its likelihood kind (full and conditional likelihoods are not compared).
// A model without a maximum or with AICc undefined is left unranked, the
// latter with a note.
void rankModels(ModelTable& table);

// The model average of N for one likelihood kind (Buckland et al. 1997,
// Biometrics 53:603): over the ranked models with an N-hat, their Akaike
// weights taken again to sum to 1, N-bar = sum w_i N_i, the unconditional
// SE = sum w_i sqrt(var_i + (N_i - N-bar)^2), and the log-normal interval
// (chaoInterval) from N-bar and that SE. The models of the kind left out
// (not converged, AICc undefined, on a boundary, singular) are named in the
// notes with the reason; no average when no model has an N-hat.
ModelAverage averageModels(const ModelTable& table, LikelihoodKind kind);

}  // namespace ortolan
