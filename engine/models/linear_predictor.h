#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include <Eigen/Core>

#include "engine/models/model_data.h"
#include "engine/models/model_definition.h"

namespace ortolan {

// The linear predictors of a model at one parameter vector, by class and
// occasion, without the individual covariates: first[k][j] for an animal
// not caught before occasion j + 1, again[k][j] for one caught before.
struct LinearPredictor {
    std::array<std::array<double, MAX_MODEL_OCCASIONS>, 2> first{};
    std::array<std::array<double, MAX_MODEL_OCCASIONS>, 2> again{};
    std::array<double, 2> weight{1.0, 0.0};  // pi and 1 - pi

    LinearPredictor(const ParameterLayout& l, const Eigen::VectorXd& theta);
};

inline constexpr int32_t MAX_MODEL_COVARIATES = 64;

// Sums of d lnL / d eta over the cells of each class and occasion, and
// over the cells of each animal group's covariates, which
// addToGradient() maps onto the parameters.
struct PredictorGradient {
    std::array<std::array<double, MAX_MODEL_OCCASIONS>, 2> first{};
    std::array<std::array<double, MAX_MODEL_OCCASIONS>, 2> again{};
    double rho = 0.0;                                      // d lnL / d logit pi
    std::array<double, MAX_MODEL_COVARIATES> covariate{};  // d lnL / d gamma(m + 1)
};

void addToGradient(const ParameterLayout& l, const PredictorGradient& g, Eigen::VectorXd& gradient);

// The logistic function, without overflow for any finite argument.
inline double logistic(double eta) {
    return eta >= 0.0 ? 1.0 / (1.0 + std::exp(-eta)) : std::exp(eta) / (1.0 + std::exp(eta));
}

// ln p, ln(1 - p) and p from the logit eta, with one exponential and one
// logarithm: with u = exp(-|eta|), ln(1 + u) is the smaller of the two
// logarithms' magnitudes.
struct CellProbability {
    double lnp, lnq, p;
};

inline CellProbability cellProbability(double eta) {
    const double u = std::exp(-std::fabs(eta));
    const double l = std::log1p(u);
    if (eta >= 0.0) return {-l, -eta - l, 1.0 / (1.0 + u)};
    return {eta - l, -l, u / (1.0 + u)};
}

}  // namespace ortolan
