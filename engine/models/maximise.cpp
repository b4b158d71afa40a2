#include "engine/models/maximise.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <LBFGS.h>
#include <Eigen/Cholesky>

#include "engine/models/information.h"

namespace ortolan {

namespace {

constexpr double kGradientTolerance = 1e-6;  // per animal, on ln L
constexpr int kNewtonSteps = 5;

// -ln L / scale in the form LBFGSpp minimises. It keeps the best point it
// was asked about, since a line search that gives up leaves its last trial
// point, not its best, in the solver's vector.
struct ScaledObjective {
    const LogLikelihood& lnL;
    double scale;
    Eigen::VectorXd best;
    double bestValue = std::numeric_limits<double>::infinity();

    double operator()(const Eigen::VectorXd& x, Eigen::VectorXd& grad) {
        const double value = lnL(x, &grad);
        if (!std::isfinite(value) || !grad.allFinite()) {
            grad.setZero(x.size());
            return std::numeric_limits<double>::infinity();
        }
        grad /= -scale;
        const double f = -value / scale;
        if (f < bestValue) {
            bestValue = f;
            best = x;
        }
        return f;
    }
};

double largest(const Eigen::VectorXd& g) { return g.size() == 0 ? 0.0 : g.cwiseAbs().maxCoeff(); }

// Newton steps theta - H^-1 g while -H is positive definite and ln L does
// not fall; they take L-BFGS's point to the precision of the arithmetic.
void polish(const LogLikelihood& lnL, MaximumFound& m) {
    for (int step = 0; step < kNewtonSteps; ++step) {
        const Eigen::MatrixXd H = hessianOf(lnL, m.theta);
        const Eigen::LLT<Eigen::MatrixXd> llt(-H);
        if (llt.info() != Eigen::Success) return;
        const Eigen::VectorXd delta = llt.solve(m.gradient);
        if (!delta.allFinite()) return;
        const Eigen::VectorXd theta = m.theta + delta;
        Eigen::VectorXd gradient(theta.size());
        const double value = lnL(theta, &gradient);
        if (!std::isfinite(value) || !gradient.allFinite() || value < m.logLikelihood - 1e-12 * std::fabs(value)) {
            return;
        }
        const bool settled = largest(delta) < 1e-8;
        m.theta = theta;
        m.logLikelihood = value;
        m.gradient = gradient;
        if (settled) {
            m.hessian = H;
            return;
        }
    }
}

}  // namespace

MaximumFound maximise(const LogLikelihood& lnL, const Eigen::VectorXd& start, double scale, bool polishPoint) {
    MaximumFound m;
    m.theta = start;
    LBFGSpp::LBFGSParam<double> param;
    param.m = 10;
    param.epsilon = kGradientTolerance / 10.0;
    param.epsilon_rel = 0.0;
    param.past = 1;
    param.delta = 1e-15;
    param.max_iterations = 3000;
    param.max_linesearch = 60;
    param.linesearch = LBFGSpp::LBFGS_LINESEARCH_BACKTRACKING_STRONG_WOLFE;
    LBFGSpp::LBFGSSolver<double> solver(param);
    ScaledObjective objective{lnL, scale, Eigen::VectorXd(), std::numeric_limits<double>::infinity()};
    double fx = 0.0;
    try {
        m.iterations = solver.minimize(objective, m.theta, fx);
    } catch (const std::exception& e) {
        // A line search that can go no further usually means that the point
        // is as good as the arithmetic allows; the gradient decides below.
        m.failure = e.what();
    }
    if (objective.best.size() == m.theta.size()) m.theta = objective.best;
    m.gradient.resize(m.theta.size());
    m.logLikelihood = lnL(m.theta, &m.gradient);
    if (!std::isfinite(m.logLikelihood) || !m.gradient.allFinite()) {
        m.failure = "the likelihood is not finite where the search ended";
        m.converged = false;
        return m;
    }
    if (polishPoint) polish(lnL, m);
    m.converged = largest(m.gradient) / scale < kGradientTolerance;
    if (m.converged) {
        m.failure.clear();
    } else if (m.failure.empty()) {
        m.failure =
            m.iterations >= param.max_iterations ? "the iteration limit was reached" : "the gradient did not vanish";
    }
    return m;
}

}  // namespace ortolan
