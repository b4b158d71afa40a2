/*
 * Describes each reported parameter as a short list of (index, coefficient) pairs into theta, and
 * evaluates it with its standard error. naturalParameters picks the indices from the offsets in
 * ParameterLayout, where a negative tau, beta or rho means that the model has no such effect.
 * naturalValue needs theta and a covariance in that same layout.
 */
#include "engine/models/natural_parameters.h"

#include <cmath>

#include "engine/models/linear_predictor.h"

namespace ortolan {

// Stays on the linear scale even for a probability; naturalValue applies the logistic.
double NaturalParameter::linear(const Eigen::VectorXd& theta) const {
    double v = 0.0;
    for (const auto& [k, c] : combination) v += c * theta[k];
    return v;
}

std::vector<NaturalParameter> naturalParameters(const ModelDefinition& definition, const ParameterLayout& l,
                                                const std::vector<std::string>& covariateNames) {
    std::vector<NaturalParameter> out;
    const int32_t t = l.occasions;
    if (definition.coefficients) {
        out.push_back({"intercept", false, {{l.alpha, 1.0}}});
        if (l.tau >= 0) {
            // Occasion 1 is the reference and has no entry, so t(2) sits at tau itself and five
            // occasions use four entries.
            for (int32_t j = 2; j <= t; ++j)
                out.push_back({"t(" + std::to_string(j) + ")", false, {{l.tau + j - 2, 1.0}}});
        }
        if (l.beta >= 0) out.push_back({"b", false, {{l.beta, 1.0}}});
        // covariateNames must hold at least l.covariates names, in the order of the gamma entries.
        for (int32_t m = 0; m < l.covariates; ++m) out.push_back({covariateNames[m], false, {{l.gamma + m, 1.0}}});
        return out;
    }
    if (l.rho >= 0) out.push_back({"pi", true, {{l.rho, 1.0}}});
    for (int32_t k = 0; k < l.classes; ++k) {
        const std::string cls = l.classes > 1 ? std::to_string(k + 1) : "";
        const auto occasion = [&](int32_t j) {
            // Each class has its own intercept, while the occasion effects and beta are shared
            // between classes.
            std::vector<std::pair<int32_t, double>> c{{l.alpha + k, 1.0}};
            if (l.tau >= 0 && j > 1) c.push_back({l.tau + j - 2, 1.0});
            return c;
        };
        if (l.tau >= 0) {
            for (int32_t j = 1; j <= t; ++j)
                out.push_back({"p" + cls + "(" + std::to_string(j) + ")", true, occasion(j)});
        } else {
            out.push_back({"p" + cls, true, occasion(1)});
        }
        if (l.beta < 0) continue;
        if (l.tau >= 0) {
            // Starts at 2 because nothing can be recaptured on the first occasion.
            for (int32_t j = 2; j <= t; ++j) {
                auto c = occasion(j);
                c.push_back({l.beta, 1.0});
                out.push_back({"c" + cls + "(" + std::to_string(j) + ")", true, c});
            }
        } else {
            auto c = occasion(1);
            c.push_back({l.beta, 1.0});
            out.push_back({"c" + cls, true, c});
        }
    }
    return out;
}

std::pair<double, double> naturalValue(const NaturalParameter& p, const Eigen::VectorXd& theta,
                                       const Eigen::MatrixXd& covariance) {
    Eigen::VectorXd c = Eigen::VectorXd::Zero(theta.size());
    // Adds instead of assigning, so an index listed twice counts twice.
    for (const auto& [k, v] : p.combination) c[k] += v;
    const double eta = c.dot(theta);
    const double var = c.dot(covariance * c);
    // Rounding can leave a variance slightly below zero, which would make the root NaN.
    const double se = std::sqrt(std::max(0.0, var));
    if (!p.probability) return {eta, se};
    const double q = logistic(eta);
    // The slope of the logistic is q(1 - q): eta = 0 with a standard error of 0.4 gives 0.5 and
    // 0.25 * 0.4 = 0.1.
    return {q, q * (1.0 - q) * se};
}

}  // namespace ortolan
