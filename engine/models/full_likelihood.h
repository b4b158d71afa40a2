#pragma once

#include <Eigen/Core>

#include "engine/models/history_groups.h"
#include "engine/models/model_definition.h"

namespace ortolan {

// The full likelihood of the closed-population models M0, Mt, Mb, Mh2, Mth2
// and Mbh2: the multinomial of the capture histories of N animals,
//   ln L = ln(N! / (N - M)!) + sum_h n_h ln P(h) + (N - M) ln P(0),
// with M = M(t+1) caught animals, n_h of them with history h, N = M + f0
// taken as continuous, and P(h) = sum_k pi_k prod_j p_kj^x_j (1 - p_kj)^(1 - x_j)
// a mixture of one or two classes (Pledger 2000), p_kj the first-capture
// or recapture probability of class k on occasion j (linear_predictor.h).
// ln(N! / (N - M)!) is sum_{i=1..M} ln(f0 + i), exact for continuous f0.
// Left out as a constant: -sum_h ln(n_h!) of the multinomial coefficient.
//
// theta is the working vector of layoutOf() (ln f0 first). When `gradient`
// is given it receives d lnL / d theta (analytic). Double precision.
double fullLogLikelihood(const GroupedHistories& data, const ParameterLayout& layout, const Eigen::VectorXd& theta,
                         Eigen::VectorXd* gradient);

}  // namespace ortolan
