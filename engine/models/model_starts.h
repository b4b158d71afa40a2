#pragma once

#include <vector>

#include <Eigen/Core>

#include "engine/models/history_groups.h"
#include "engine/models/model_definition.h"

namespace ortolan {

// Starting points for the maximiser. One class: the moment values of a
// population of 1.5 M(t+1) animals (p(j) = n(j) / N0, no behavioural or
// covariate effect). Two classes, whose likelihoods can have more than one
// maximum: 18 points around those values, class 1 above and class 2 below
// the one-class logit by 0.5, 1.5 or 3, pi at 0.25, 0.5 or 0.75, and f0 at
// M(t+1) / 2 or 2 M(t+1).
std::vector<Eigen::VectorXd> startingPoints(const GroupedHistories& data, const ParameterLayout& layout);

}  // namespace ortolan
