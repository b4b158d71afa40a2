#include "engine/spatial/spatial_fit.h"

#include <LBFGS.h>
#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/spatial/buffer_check.h"
#include "engine/spatial/profile_density.h"

namespace ortolan {

namespace {

using Vector = Eigen::VectorXd;
using Matrix = Eigen::MatrixXd;

// The step of the central differences of the analytic gradient that give
// the Hessian, on the link scale: their error is of the order of the step
// squared (1e-8) and of the rounding error over the step (1e-16 * |log L| /
// 1e-4, near 1e-9 of the terms).
constexpr double HESSIAN_STEP = 1e-4;
// Newton steps taken after the quasi-Newton minimiser, and the gradient
// norm below which the fit has converged.
constexpr int32_t NEWTON_STEPS = 4;
constexpr double GRADIENT_TOLERANCE = 1e-6;
constexpr int32_t MAX_ITERATIONS = 500;
// Points of the profile curve of D.
constexpr int32_t PROFILE_POINTS = 21;

double logit(double p) { return std::log(p / (1.0 - p)); }

// The conditional log-likelihood, without its constant, as a function of
// the detection parameters, and its gradient: sum_i log I_i - n log a.
// The full likelihood's maximum over D at given detection parameters is at
// D = n / a, where it equals this plus a constant, so both fits find the
// detection parameters by maximising it.
struct Concentrated {
    const SpatialLikelihood& model;
    WorkerPool& pool;
    const StopRequest* stop;
    int32_t evaluations = 0;

    double value(const Vector& phi, Vector& gradient) {
        if (stop != nullptr) stop->check();
        ++evaluations;
        const LikelihoodSums s = model.sums(std::span<const double>(phi.data(), phi.size()), true, pool);
        const double n = model.animals();
        gradient.resize(phi.size());
        for (int32_t j = 0; j < s.parameters; ++j) gradient[j] = s.sumDLogI[j] - n * s.da[j] / s.a;
        return s.sumLogI - n * std::log(s.a);
    }
    // For the minimiser: minus the log-likelihood.
    double operator()(const Vector& phi, Vector& gradient) {
        const double v = value(phi, gradient);
        gradient = -gradient;
        if (std::isfinite(v) && gradient.allFinite()) return -v;
        // Outside where the likelihood can be worked out: the line search
        // steps back.
        gradient.setZero();
        return std::numeric_limits<double>::infinity();
    }
};

// The steps of the forward-difference Hessian from which the standard
// errors come: 1e-4 max(x, 1) for a link-scale parameter x, the steps R's
// nlm takes with its default ndigit (12: a step of 10^(-ndigit / 3)) and
// typsize (1). The sign counts: a parameter below 1, however far below,
// takes the step 1e-4 (nlm's Hessian of exp(x + 3) - (x + 3) at its
// minimum -3 is 1.0001, that of exp(x - 3) - (x - 3) at 3 is 1.0003: the
// error of the step h is h times the third derivative, 1).
constexpr double FORWARD_STEP = 1e-4;

// The Hessian of a function f by forward differences of its values, as
// nlm works it out for its standard errors (Dennis and Schnabel 1983):
// with steps h_i and e_i the unit vectors,
//   H_ii = (f(x) - 2 f(x + h_i e_i) + f(x + 2 h_i e_i)) / h_i^2,
//   H_ij = (f(x) - f(x + h_i e_i) - f(x + h_j e_j) + f(x + h_i e_i + h_j e_j)) / (h_i h_j).
// Its error is of the order of the step; the published standard errors of
// the reference fits come from it.
template <class Function>
Matrix forwardDifferenceHessian(const Vector& x, Function&& f) {
    const auto P = x.size();
    Vector h(P), near(P);
    const double at = f(x);
    for (Eigen::Index i = 0; i < P; ++i) {
        Vector y = x;
        y[i] += FORWARD_STEP * std::max(x[i], 1.0);
        h[i] = y[i] - x[i];  // the step as it is represented
        near[i] = f(y);
    }
    Matrix H(P, P);
    for (Eigen::Index i = 0; i < P; ++i) {
        Vector y = x;
        y[i] += 2.0 * h[i];
        H(i, i) = ((at - near[i]) + (f(y) - near[i])) / (h[i] * h[i]);
        for (Eigen::Index j = 0; j < i; ++j) {
            Vector z = x;
            z[i] += h[i];
            z[j] += h[j];
            H(i, j) = H(j, i) = ((at - near[i]) + (f(z) - near[j])) / (h[i] * h[j]);
        }
    }
    return H;
}

// The Hessian of a log-likelihood by central differences of its gradient,
// made symmetric: the Newton steps and the check of the maximum use it.
template <class Gradient>
Matrix differencedHessian(const Vector& at, Gradient&& gradient) {
    const auto P = at.size();
    Matrix H(P, P);
    for (Eigen::Index k = 0; k < P; ++k) {
        Vector up = at, down = at;
        up[k] += HESSIAN_STEP;
        down[k] -= HESSIAN_STEP;
        H.col(k) = (gradient(up) - gradient(down)) / (2.0 * HESSIAN_STEP);
    }
    return 0.5 * (H + H.transpose());
}

SpatialEstimate logEstimate(double linkValue, double s) {
    SpatialEstimate e;
    e.link = "log";
    e.estimate = std::exp(linkValue);
    e.se = e.estimate * std::sqrt(std::expm1(s * s));
    e.lower = std::exp(linkValue - WALD_Z * s);
    e.upper = std::exp(linkValue + WALD_Z * s);
    return e;
}

SpatialEstimate logitEstimate(double linkValue, double s) {
    const auto inverse = [](double v) { return 1.0 / (1.0 + std::exp(-v)); };
    SpatialEstimate e;
    e.link = "logit";
    e.estimate = inverse(linkValue);
    e.se = e.estimate * (1.0 - e.estimate) * s;
    e.lower = inverse(linkValue - WALD_Z * s);
    e.upper = inverse(linkValue + WALD_Z * s);
    return e;
}

// Starting detection parameters: sigma from the spread of the detections
// (or a tenth of the mask's width when no animal was caught twice), g0 the
// best of a few values at that sigma.
Vector startingPoint(Concentrated& f) {
    const SpatialLikelihood& model = f.model;
    const int32_t P = model.detectionParameters();
    double sigma = model.spread();
    if (!(sigma > 0.0)) sigma = std::sqrt(model.mask().areaHectares() * SQUARE_METRES_PER_HECTARE) / 10.0;
    Vector phi(P);
    phi[1] = std::log(sigma);
    if (P > 2) phi[2] = std::log(2.0);
    double best = -std::numeric_limits<double>::infinity();
    double bestG0 = 0.2;
    Vector gradient;
    for (double g0 : {0.05, 0.1, 0.2, 0.4, 0.7}) {
        phi[0] = logit(g0);
        const double v = f.value(phi, gradient);
        if (v > best) {
            best = v;
            bestG0 = g0;
        }
    }
    phi[0] = logit(bestG0);
    return phi;
}

}  // namespace

double fullLogLikelihood(const SpatialLikelihood& model, double logD, const LikelihoodSums& s) {
    return model.animals() * logD - std::exp(logD) * s.a + s.sumLogI - model.logHistoryFactorials();
}

double conditionalLogLikelihood(const SpatialLikelihood& model, const LikelihoodSums& s) {
    const double n = model.animals();
    return std::lgamma(n + 1.0) - model.logHistoryFactorials() + s.sumLogI - n * std::log(s.a);
}

SpatialFit fitSpatial(const SpatialLikelihood& model, const SpatialFitOptions& options, WorkerPool& pool) {
    SpatialFit fit;
    fit.conditional = options.conditional;
    fit.animals = model.animals();
    const int32_t P = model.detectionParameters();
    const double n = model.animals();
    Concentrated f{model, pool, options.stop};
    const auto gradientAt = [&](const Vector& phi) {
        Vector g;
        f.value(phi, g);
        return g;
    };

    Vector phi = startingPoint(f);
    LBFGSpp::LBFGSParam<double> param;
    param.epsilon = GRADIENT_TOLERANCE;
    param.epsilon_rel = 0.0;
    param.linesearch = LBFGSpp::LBFGS_LINESEARCH_BACKTRACKING_STRONG_WOLFE;
    param.max_iterations = MAX_ITERATIONS;
    LBFGSpp::LBFGSSolver<double, LBFGSpp::LineSearchBacktracking> solver(param);
    double minimum = 0.0;
    std::string minimiserNote;
    try {
        fit.iterations = solver.minimize(f, phi, minimum);
    } catch (const Stopped&) {
        throw;
    } catch (const std::exception& e) {
        // A line search that cannot go on near the optimum is common; the
        // Newton steps below settle whether the fit has converged.
        minimiserNote = e.what();
    }

    // Newton steps on the differenced Hessian: they reach the optimum to
    // the precision of the arithmetic and check that it is one.
    Matrix hessian;
    Vector gradient;
    bool definite = false;
    for (int32_t step = 0; step <= NEWTON_STEPS; ++step) {
        gradient = gradientAt(phi);
        hessian = differencedHessian(phi, gradientAt);
        Eigen::LLT<Matrix> llt(-hessian);
        definite = llt.info() == Eigen::Success;
        if (!definite || !gradient.allFinite()) break;
        const Vector delta = llt.solve(gradient);
        if (delta.norm() < 1e-10 || gradient.norm() < 1e-9) break;
        if (step == NEWTON_STEPS) break;
        Vector trial = phi + delta;
        Vector g;
        if (!std::isfinite(f.value(trial, g))) break;
        phi = trial;
    }
    if (!phi.allFinite() || !gradient.allFinite()) {
        fit.reason = "the estimates are not finite";
    } else if (!definite) {
        fit.reason = "the log-likelihood is not at a maximum: its Hessian is not negative definite";
    } else if (gradient.norm() > 1e-4) {
        fit.reason = "the gradient stays at " + std::to_string(gradient.norm()) +
                     (minimiserNote.empty() ? "" : " (" + minimiserNote + ")");
    } else {
        fit.converged = true;
    }

    const LikelihoodSums s = model.sums(std::span<const double>(phi.data(), phi.size()), true, pool);
    fit.esa = s.a;
    const double D = n / s.a;
    Vector da(P);
    for (int32_t j = 0; j < P; ++j) da[j] = s.da[j];

    // The standard errors come from the forward-difference Hessian of the
    // log-likelihood on the link scale, as the published reference fits
    // take them; the central-difference Hessian above settled convergence.
    const auto detectionSums = [&](const Vector& at) {
        return model.sums(std::span<const double>(at.data(), static_cast<size_t>(at.size())), false, pool);
    };
    Matrix covariance;
    double logDError = 0.0;  // link-scale standard error of D
    if (options.conditional) {
        fit.parameters = P;
        fit.logLikelihood = conditionalLogLikelihood(model, s);
        const Matrix forward = forwardDifferenceHessian(
            phi, [&](const Vector& at) { return -conditionalLogLikelihood(model, detectionSums(at)); });
        covariance = forward.inverse();
        fit.link.assign(phi.data(), phi.data() + P);
        // D = n / a: var(D) = D^2 (var(n) / n^2 + var(a) / a^2), var(n) = n
        // for a Poisson number of animals, var(a) by the delta method
        // (Borchers and Efford 2008).
        const double varA = da.dot(covariance * da);
        const double cv2 = 1.0 / n + varA / (s.a * s.a);
        logDError = std::sqrt(std::log1p(cv2));
        fit.D = logEstimate(std::log(D), logDError);
    } else {
        fit.parameters = P + 1;
        fit.logLikelihood = fullLogLikelihood(model, std::log(D), s);
        Vector theta(P + 1);
        theta[0] = std::log(D);
        theta.tail(P) = phi;
        const Matrix forward = forwardDifferenceHessian(
            theta, [&](const Vector& at) { return -fullLogLikelihood(model, at[0], detectionSums(at.tail(P))); });
        covariance = forward.inverse();
        fit.link.push_back(std::log(D));
        fit.link.insert(fit.link.end(), phi.data(), phi.data() + P);
        logDError = std::sqrt(covariance(0, 0));
        fit.D = logEstimate(std::log(D), logDError);
    }
    const int32_t offset = options.conditional ? 0 : 1;
    fit.g0 = logitEstimate(phi[0], std::sqrt(covariance(offset, offset)));
    fit.sigma = logEstimate(phi[1], std::sqrt(covariance(offset + 1, offset + 1)));
    if (P > 2) fit.z = logEstimate(phi[2], std::sqrt(covariance(offset + 2, offset + 2)));
    fit.covariance.assign(covariance.data(), covariance.data() + covariance.size());
    fit.evaluations = f.evaluations;

    const double K = fit.parameters;
    fit.aicc = n - K - 1.0 > 0.0 ? -2.0 * fit.logLikelihood + 2.0 * K + 2.0 * K * (K + 1.0) / (n - K - 1.0)
                                 : std::numeric_limits<double>::quiet_NaN();

    if (options.profile && fit.converged) {
        const std::span<const double> at(phi.data(), static_cast<size_t>(phi.size()));
        fit.profile = profileDensity(model, at, std::log(D), logDError, pool, options.stop);
        // The curve reaches a quarter of the interval's width beyond each
        // end (the Wald bound for an end not found).
        const double lo = fit.profile->lower ? std::log(*fit.profile->lower) : std::log(D) - WALD_Z * logDError;
        const double hi = fit.profile->upper ? std::log(*fit.profile->upper) : std::log(D) + WALD_Z * logDError;
        if (std::isfinite(lo) && std::isfinite(hi) && hi > lo) {
            const double margin = 0.25 * (hi - lo);
            // The estimate and the bounds found are points of the curve too.
            std::vector<double> logDs{std::log(D)};
            if (fit.profile->lower) logDs.push_back(lo);
            if (fit.profile->upper) logDs.push_back(hi);
            for (int32_t k = 0; k < PROFILE_POINTS; ++k) {
                logDs.push_back(lo - margin + (hi - lo + 2.0 * margin) * k / (PROFILE_POINTS - 1));
            }
            std::sort(logDs.begin(), logDs.end());
            fit.profileCurve = profileCurve(model, at, std::log(D), logDs, pool, options.stop);
        }
    }
    if (std::optional<std::string> warning =
            checkBuffer(model, std::span<const double>(phi.data(), phi.size()), options.buffer))
        fit.warnings.push_back(*warning);
    return fit;
}

}  // namespace ortolan
