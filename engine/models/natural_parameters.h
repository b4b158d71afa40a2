#pragma once

#include <string>
#include <utility>
#include <vector>

#include <Eigen/Core>

#include "engine/models/model_definition.h"

namespace ortolan {

// A parameter as the table reports it: a linear combination c'theta of the
// working parameters, shown as the probability logistic(c'theta) or as the
// coefficient c'theta itself.
struct NaturalParameter {
    std::string name;
    bool probability = true;
    std::vector<std::pair<int32_t, double>> combination;  // (index into theta, coefficient)

    double linear(const Eigen::VectorXd& theta) const;
};

// The parameters of a model beside N: for the named models the
// probabilities p, p(j), c, c(j) (p1, p2, c1, ... by class in a mixture)
// and pi, the weight of class 1; for p(TERMS) models the logit-scale
// coefficients intercept, t(2)..t(t), b and the covariates by name.
std::vector<NaturalParameter> naturalParameters(const ModelDefinition& definition, const ParameterLayout& layout,
                                                const std::vector<std::string>& covariateNames);

// The value and the delta-method standard error of a natural parameter.
std::pair<double, double> naturalValue(const NaturalParameter& p, const Eigen::VectorXd& theta,
                                       const Eigen::MatrixXd& covariance);

}  // namespace ortolan
