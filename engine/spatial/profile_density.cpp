#include "engine/spatial/profile_density.h"

#include <LBFGS.h>
#include <Eigen/Core>

#include <cmath>
#include <limits>

namespace ortolan {

namespace {

using Vector = Eigen::VectorXd;

constexpr int32_t WIDENINGS = 10;
constexpr int32_t ROOT_STEPS = 100;
constexpr double ROOT_TOLERANCE = 1e-7;
constexpr double VALUE_TOLERANCE = 1e-9;

// Minus the full log-likelihood at a fixed log D, without its constant, as
// a function of the detection parameters: D a - sum_i log I_i - n log D.
struct FixedDensity {
    const SpatialLikelihood& model;
    WorkerPool& pool;
    const StopRequest* stop;
    double logD = 0.0;

    double operator()(const Vector& phi, Vector& gradient) {
        if (stop != nullptr) stop->check();
        const LikelihoodSums s = model.sums(std::span<const double>(phi.data(), phi.size()), true, pool);
        const double D = std::exp(logD);
        gradient.resize(phi.size());
        for (int32_t j = 0; j < s.parameters; ++j) gradient[j] = D * s.da[j] - s.sumDLogI[j];
        const double v = D * s.a - s.sumLogI - model.animals() * logD;
        if (std::isfinite(v) && gradient.allFinite()) return v;
        // Outside where the likelihood can be worked out: the line search
        // steps back.
        gradient.setZero();
        return std::numeric_limits<double>::infinity();
    }
};

// The gradient norms at which the searches end: the bounds' tighter than
// the curve's points, whose values are drawn (an error e in the gradient
// moves the value by about e^2 / 2 over the curvature).
constexpr double BOUND_TOLERANCE = 1e-7;
constexpr double CURVE_TOLERANCE = 1e-5;

// The profile log-likelihood at log D, starting from phi (which is left at
// the maximiser).
double profileAt(FixedDensity& f, double logD, Vector& phi, double tolerance = BOUND_TOLERANCE) {
    f.logD = logD;
    LBFGSpp::LBFGSParam<double> param;
    param.epsilon = tolerance;
    param.epsilon_rel = 0.0;
    param.linesearch = LBFGSpp::LBFGS_LINESEARCH_BACKTRACKING_STRONG_WOLFE;
    param.max_iterations = 200;
    LBFGSpp::LBFGSSolver<double, LBFGSpp::LineSearchBacktracking> solver(param);
    double value = 0.0;
    Vector start = phi;
    try {
        solver.minimize(f, phi, value);
    } catch (const Stopped&) {
        throw;
    } catch (const std::exception&) {
        // The line search ends near the optimum: the point reached is kept.
        Vector g;
        value = f(phi, g);
        if (!std::isfinite(value)) {
            phi = start;
            value = f(phi, g);
        }
    }
    return -value;
}

}  // namespace

std::vector<DensityProfilePoint> profileCurve(const SpatialLikelihood& model, std::span<const double> phiHat,
                                              double logD, std::span<const double> logDs, WorkerPool& pool,
                                              const StopRequest* stop) {
    FixedDensity f{model, pool, stop};
    const Vector start = Eigen::Map<const Vector>(phiHat.data(), static_cast<Eigen::Index>(phiHat.size()));
    std::vector<DensityProfilePoint> curve(logDs.size());
    // Below the estimate from the nearest down, then above it from the
    // nearest up, each search starting where the line through the last
    // two maximisers leads.
    for (int side : {-1, 1}) {
        Vector phi = start, before = start;
        double at = logD, beforeAt = logD;
        for (size_t n = 0; n < logDs.size(); ++n) {
            const size_t k = side < 0 ? logDs.size() - 1 - n : n;
            if ((side < 0) != (logDs[k] < logD)) continue;
            Vector next = phi;
            if (at != beforeAt) next += (phi - before) * ((logDs[k] - at) / (at - beforeAt));
            curve[k].D = std::exp(logDs[k]);
            curve[k].logLikelihood = profileAt(f, logDs[k], next, CURVE_TOLERANCE) - model.logHistoryFactorials();
            before = phi;
            beforeAt = at;
            phi = next;
            at = logDs[k];
        }
    }
    return curve;
}

ProfileInterval profileDensity(const SpatialLikelihood& model, std::span<const double> phiHat, double logD, double s,
                               WorkerPool& pool, const StopRequest* stop) {
    FixedDensity f{model, pool, stop};
    const Vector start = Eigen::Map<const Vector>(phiHat.data(), static_cast<Eigen::Index>(phiHat.size()));
    Vector phi = start;
    const double maximum = profileAt(f, logD, phi);
    const double target = maximum - PROFILE_DROP;

    ProfileInterval interval;
    for (int side : {-1, 1}) {
        // Step out until the profile falls below the target.
        Vector inner = start, outer = start;
        double a = logD, fa = maximum - target;
        double b = logD, fb = fa;
        double distance = WALD_Z * (s > 0.0 ? s : 0.1);
        bool bracketed = false;
        for (int32_t k = 0; k <= WIDENINGS && !bracketed; ++k, distance *= 2.0) {
            b = logD + side * distance;
            outer = inner;
            fb = profileAt(f, b, outer) - target;
            if (fb <= 0.0) {
                bracketed = true;
            } else {
                a = b;
                fa = fb;
                inner = outer;
            }
        }
        if (!bracketed) continue;
        // Illinois false position between a (above the target) and b.
        int32_t kept = 0;  // which end was kept last: -1 a, 1 b
        double root = b;
        for (int32_t step = 0; step < ROOT_STEPS && std::abs(b - a) > ROOT_TOLERANCE; ++step) {
            const double c = b - fb * (b - a) / (fb - fa);
            Vector at = inner;
            const double fc = profileAt(f, c, at) - target;
            root = c;
            if (std::abs(fc) < VALUE_TOLERANCE) break;
            if (fc > 0.0) {
                a = c;
                fa = fc;
                inner = at;
                if (kept == -1) fb *= 0.5;
                kept = -1;
            } else {
                b = c;
                fb = fc;
                if (kept == 1) fa *= 0.5;
                kept = 1;
            }
            root = std::abs(fa) < std::abs(fb) ? a : b;
        }
        (side < 0 ? interval.lower : interval.upper) = std::exp(root);
    }
    return interval;
}

}  // namespace ortolan
