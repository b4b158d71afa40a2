#include "engine/models/fit_model.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/models/chao_interval.h"
#include "engine/models/conditional_likelihood.h"
#include "engine/models/full_likelihood.h"
#include "engine/models/history_groups.h"
#include "engine/models/information.h"
#include "engine/models/linear_predictor.h"
#include "engine/models/maximise.h"
#include "engine/models/model_starts.h"
#include "engine/models/natural_parameters.h"
#include "engine/models/profile_bounds.h"

namespace ortolan {

namespace {

constexpr double kEdge = 1e-5;         // a probability this close to 0 or 1 is on the boundary
constexpr double kRunaway = 1e5;       // f0 above this many times M(t+1): N-hat runs away
constexpr double kNoneMissed = 1e-3;   // f0 below this: N-hat may be at M(t+1)
constexpr double kSameMaximum = 1e-4;  // maxima of ln L closer than this are the same

// The covariates of a model centred and scaled, and the map back to their
// own scale: theta = A theta' for the working vector theta' of the fit.
struct Standardised {
    GroupedHistories groups;
    Eigen::MatrixXd A;
};

Standardised standardise(const ModelData& data, const ModelDefinition& definition, const ParameterLayout& l) {
    Standardised s{groupHistories(data, definition.covariates), Eigen::MatrixXd::Identity(l.size, l.size)};
    const double n = static_cast<double>(data.histories.size());
    for (int32_t m = 0; m < l.covariates; ++m) {
        const std::vector<double>& z = data.covariates[definition.covariates[m]].values;
        double mean = 0.0, ss = 0.0;
        for (double v : z) mean += v / n;
        for (double v : z) ss += (v - mean) * (v - mean);
        const double sd = ss > 0.0 ? std::sqrt(ss / n) : 1.0;
        for (HistoryGroup& g : s.groups.groups) g.covariates[m] = (g.covariates[m] - mean) / sd;
        // alpha + gamma' (z - mean) / sd = (alpha - gamma' mean / sd) + (gamma' / sd) z
        s.A(l.gamma + m, l.gamma + m) = 1.0 / sd;
        s.A(l.alpha, l.gamma + m) = -mean / sd;
    }
    return s;
}

// Class 1 is the more catchable class of a mixture.
void orderClasses(const ParameterLayout& l, Eigen::VectorXd& theta) {
    if (l.classes < 2 || theta[l.alpha] >= theta[l.alpha + 1]) return;
    std::swap(theta[l.alpha], theta[l.alpha + 1]);
    theta[l.rho] = -theta[l.rho];
}

std::string fmt(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// Why the maximum is on the boundary of the parameter space, or nothing.
std::optional<std::string> boundaryOf(const ModelDefinition& definition, const ParameterLayout& l,
                                      const GroupedHistories& g, const Eigen::VectorXd& theta) {
    const auto edge = [](double p) { return p < kEdge || p > 1.0 - kEdge; };
    if (l.rho >= 0) {
        const double pi = logistic(theta[l.rho]);
        if (edge(pi)) return std::string("a class of weight ") + (pi < 0.5 ? "0 (pi = " : "1 (pi = ") + fmt(pi) + ")";
    }
    if (l.lnf0 >= 0 && std::exp(theta[l.lnf0]) > kRunaway * g.animals) return std::string("N-hat running away");
    const LinearPredictor eta(l, theta);
    for (const HistoryGroup& h : g.groups) {
        double offset = 0.0;
        for (int32_t m = 0; m < l.covariates; ++m) offset += theta[l.gamma + m] * h.covariates[m];
        for (int32_t k = 0; k < l.classes; ++k) {
            for (int32_t j = 0; j < l.occasions; ++j) {
                const double p = logistic(eta.first[k][j] + offset);
                const double c = logistic(eta.again[k][j] + offset);
                const std::string cls = l.classes > 1 ? std::to_string(k + 1) : "";
                const std::string at = l.tau >= 0 && !definition.coefficients ? "(" + std::to_string(j + 1) + ")" : "";
                if (edge(p)) return "a capture probability p" + cls + at + " at " + (p < 0.5 ? "0" : "1");
                if (l.beta >= 0 && j > 0 && edge(c)) {
                    return "a recapture probability c" + cls + at + " at " + (c < 0.5 ? "0" : "1");
                }
            }
        }
        if (l.covariates == 0) break;  // the same probabilities for every group
    }
    return std::nullopt;
}

// Whether the maximum lies at N = M(t+1): the profile's slope d lnL / d f0
// as f0 goes to 0 (at f0 = 1e-12, the other parameters maximised there) is
// not positive, so that no N above M(t+1) does better.
bool fallsFromNoneMissed(const LogLikelihood& lnL, const Eigen::VectorXd& theta, int32_t lnf0, double n) {
    Eigen::VectorXd warm = theta;
    if (!profileAt(lnL, warm, lnf0, std::log(1e-12), n)) return true;
    Eigen::VectorXd gradient(warm.size());
    lnL(warm, &gradient);
    return gradient[lnf0] / std::exp(warm[lnf0]) <= 0.0;
}

// Whether the likelihood of N ten times f0 beyond the maximum (the other
// parameters maximised there) is as high: the maximum then lies at N
// without bound, whatever point the maximiser stopped at.
bool risesBeyond(const LogLikelihood& lnL, const Eigen::VectorXd& theta, double lnLmax, int32_t lnf0, double n) {
    Eigen::VectorXd warm = theta;
    const std::optional<double> beyond = profileAt(lnL, warm, lnf0, theta[lnf0] + std::log(10.0), n);
    return beyond && *beyond >= lnLmax - 1e-7 * std::max(1.0, std::fabs(lnLmax));
}

struct BestMaximum {
    MaximumFound best;
    bool found = false;
    int32_t starts = 0;
    int32_t lower = 0;
};

BestMaximum maximiseFromStarts(const LogLikelihood& lnL, const std::vector<Eigen::VectorXd>& starts, double n) {
    BestMaximum b;
    std::vector<double> maxima;
    const bool several = starts.size() > 1;
    for (const Eigen::VectorXd& start : starts) {
        ++b.starts;
        MaximumFound m = maximise(lnL, start, n, /*polish=*/!several);
        if (!m.converged) {
            if (!b.found && (b.starts == 1 || m.logLikelihood > b.best.logLikelihood)) b.best = std::move(m);
            continue;
        }
        maxima.push_back(m.logLikelihood);
        if (!b.found || m.logLikelihood > b.best.logLikelihood) {
            b.best = std::move(m);
            b.found = true;
        }
    }
    // Only the best end is polished when there were several.
    if (several && b.found) {
        MaximumFound polished = maximise(lnL, b.best.theta, n);
        if (polished.converged && polished.logLikelihood >= b.best.logLikelihood) b.best = std::move(polished);
    }
    for (double v : maxima) {
        if (v < b.best.logLikelihood - kSameMaximum) ++b.lower;
    }
    return b;
}

void noteStarts(ModelFit& fit) {
    if (fit.lowerMaxima == 0) return;
    fit.notes.push_back(std::to_string(fit.lowerMaxima) + " of " + std::to_string(fit.starts) +
                        " starts ended at a lower maximum; the best is reported.");
}

}  // namespace

ModelFit fitModel(const ModelData& data, const ModelDefinition& definition) {
    ModelFit fit;
    fit.definition = definition;
    const ParameterLayout l = layoutOf(definition, data.occasions);
    fit.parameters = l.size;
    const Standardised s = standardise(data, definition, l);
    const GroupedHistories& g = s.groups;
    const double n = g.animals;
    const bool full = definition.kind == LikelihoodKind::full;
    const LogLikelihood lnL = [&](const Eigen::VectorXd& theta, Eigen::VectorXd* gradient) {
        return full ? fullLogLikelihood(g, l, theta, gradient) : conditionalLogLikelihood(g, l, theta, gradient);
    };

    const BestMaximum b = maximiseFromStarts(lnL, startingPoints(g, l), n);
    fit.starts = b.starts;
    fit.lowerMaxima = b.lower;
    noteStarts(fit);
    if (!b.found) {
        fit.state = FitState::notConverged;
        fit.notes.push_back("Did not converge: " + b.best.failure + ".");
        return fit;
    }
    Eigen::VectorXd theta = b.best.theta;
    // The polish's Hessian, unless the classes are about to change places.
    const bool reuse = b.best.hessian.size() > 0 && !(l.classes > 1 && theta[l.alpha] < theta[l.alpha + 1]);
    orderClasses(l, theta);
    fit.logLikelihood = b.best.logLikelihood;

    std::vector<std::string> names;
    for (size_t c : definition.covariates) names.push_back(data.covariates[c].name);
    const std::vector<NaturalParameter> natural = naturalParameters(definition, l, names);
    const Eigen::VectorXd original = s.A * theta;
    const auto valuesOnly = [&] {
        fit.estimates.push_back({"N", std::nullopt, std::nullopt});
        for (const NaturalParameter& p : natural) {
            const double v = p.linear(original);
            fit.estimates.push_back({p.name, p.probability ? logistic(v) : v, std::nullopt});
        }
    };

    // N-hat at M(t+1) first: probabilities at 0 or 1 often come with it.
    std::optional<std::string> edge;
    if (full && std::exp(theta[l.lnf0]) < kNoneMissed && fallsFromNoneMissed(lnL, theta, l.lnf0, n)) {
        edge = "N-hat at M(t+1)";
    }
    if (!edge) edge = boundaryOf(definition, l, g, theta);
    if (!edge && full && risesBeyond(lnL, theta, *fit.logLikelihood, l.lnf0, n)) edge = "N-hat running away";
    if (edge) {
        fit.state = FitState::boundary;
        fit.notes.push_back("At a boundary: " + *edge + "; no estimate.");
        valuesOnly();
        return fit;
    }
    const std::optional<Eigen::MatrixXd> covariance = covarianceFrom(reuse ? b.best.hessian : hessianOf(lnL, theta), n);
    if (!covariance) {
        fit.state = FitState::singular;
        fit.notes.push_back("Singular information matrix; no estimate.");
        valuesOnly();
        return fit;
    }
    fit.state = FitState::fitted;

    double variance = 0.0;
    if (full) {
        const double f0 = std::exp(theta[l.lnf0]);
        fit.nhat = n + f0;
        variance = f0 * f0 * (*covariance)(l.lnf0, l.lnf0);
        const ProfileBounds pb = profileBounds(lnL, theta, *fit.logLikelihood, l.lnf0, n);
        fit.profile = pb.interval;
        if (!pb.note.empty()) fit.notes.push_back(pb.note);
    } else {
        const HugginsAbundance a = hugginsAbundance(g, l, theta);
        fit.nhat = a.nhat;
        variance = a.sampling + a.gradient.dot(*covariance * a.gradient);
    }
    fit.se = std::sqrt(std::max(0.0, variance));
    fit.lognormal = chaoInterval(*fit.nhat, n, variance);

    const Eigen::MatrixXd originalCovariance = s.A * *covariance * s.A.transpose();
    fit.estimates.push_back({"N", fit.nhat, fit.se});
    for (const NaturalParameter& p : natural) {
        const auto [v, se] = naturalValue(p, original, originalCovariance);
        fit.estimates.push_back({p.name, v, se});
    }
    return fit;
}

}  // namespace ortolan
