#pragma once

#include <Eigen/Core>

#include "engine/models/history_groups.h"
#include "engine/models/model_definition.h"

namespace ortolan {

// The conditional likelihood of Huggins (1989): each caught animal's
// history given that it was caught at least once,
//   ln L = sum_i [ sum_j (x_ij ln p_ij + (1 - x_ij) ln(1 - p_ij)) - ln p*_i ],
// p*_i = 1 - prod_j (1 - p0_ij), where p_ij is the first-capture or
// recapture probability of animal i on occasion j (linear_predictor.h plus
// its covariates) and p0_ij its first-capture probability. No constant is
// left out. theta is the working vector of layoutOf(); `gradient`, when
// given, receives d lnL / d theta (analytic). Double precision.
double conditionalLogLikelihood(const GroupedHistories& data, const ParameterLayout& layout,
                                const Eigen::VectorXd& theta, Eigen::VectorXd* gradient);

// The Horvitz-Thompson estimate of Huggins (1989), N-hat = sum_i 1 / p*_i,
// the first term of its variance, sum_i (1 - p*_i) / p*_i^2, and
// d N-hat / d theta for the delta-method term.
struct HugginsAbundance {
    double nhat = 0.0;
    double sampling = 0.0;
    Eigen::VectorXd gradient;
};

HugginsAbundance hugginsAbundance(const GroupedHistories& data, const ParameterLayout& layout,
                                  const Eigen::VectorXd& theta);

}  // namespace ortolan
