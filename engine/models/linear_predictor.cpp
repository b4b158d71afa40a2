/*
 * Maps the working vector to logits by class, occasion and state, and carries derivatives back
 * along the same indices, so the two functions must change together.
 */
#include "engine/models/linear_predictor.h"

namespace ortolan {

LinearPredictor::LinearPredictor(const ParameterLayout& l, const Eigen::VectorXd& theta) {
    for (int32_t k = 0; k < l.classes; ++k) {
        for (int32_t j = 0; j < l.occasions; ++j) {
            double eta = theta[l.alpha + k];
            // The first occasion has no tau and is the reference; occasion j = 1 reads
            // theta[l.tau].
            if (l.tau >= 0 && j > 0) eta += theta[l.tau + j - 1];
            first[k][j] = eta;
            again[k][j] = l.beta >= 0 ? eta + theta[l.beta] : eta;
        }
    }
    if (l.rho >= 0) {
        weight[0] = logistic(theta[l.rho]);
        // Equals 1 - weight[0], but keeps its digits when weight[0] is close to 1.
        weight[1] = logistic(-theta[l.rho]);
    }
}

void addToGradient(const ParameterLayout& l, const PredictorGradient& g, Eigen::VectorXd& gradient) {
    for (int32_t k = 0; k < l.classes; ++k) {
        for (int32_t j = 0; j < l.occasions; ++j) {
            // Alpha and tau enter both states, beta only the recapture logit.
            const double cell = g.first[k][j] + g.again[k][j];
            gradient[l.alpha + k] += cell;
            if (l.tau >= 0 && j > 0) gradient[l.tau + j - 1] += cell;
            if (l.beta >= 0) gradient[l.beta] += g.again[k][j];
        }
    }
    if (l.rho >= 0) gradient[l.rho] += g.rho;
    for (int32_t m = 0; m < l.covariates; ++m) gradient[l.gamma + m] += g.covariate[m];
}

}  // namespace ortolan
