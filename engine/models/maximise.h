#pragma once

#include <functional>
#include <string>

#include <Eigen/Core>

namespace ortolan {

// A log-likelihood and, when the pointer is not null, its gradient.
using LogLikelihood = std::function<double(const Eigen::VectorXd& theta, Eigen::VectorXd* gradient)>;

// What the maximiser reached: the point, ln L there and its gradient, the
// iterations used and whether it met its stopping rule.
struct MaximumFound {
    Eigen::VectorXd theta;
    double logLikelihood = 0.0;
    Eigen::VectorXd gradient;
    int iterations = 0;
    bool converged = false;
    std::string failure;  // why it did not converge, when it did not
    // The Hessian from the last Newton step, when that step was too small to
    // matter (below 1e-8 in every parameter), so that it serves at `theta`;
    // empty otherwise.
    Eigen::MatrixXd hessian;
};

// Maximises ln L from `start` by L-BFGS (LBFGSpp, with a backtracking line
// search under the strong Wolfe conditions) on -ln L / `scale` (scale the
// number of animals, so that the stopping rule is per animal), then polishes
// the point with up to five Newton steps on the Hessian from the gradient
// (hessianOf), each kept only when ln L does not fall; `polish` false leaves
// them out (for the starting points of a search that polishes only its
// best end). Converged when
// the largest gradient component of ln L / scale is below 1e-6. A
// non-finite ln L counts as minus infinity, so the line search steps back
// from it.
MaximumFound maximise(const LogLikelihood& lnL, const Eigen::VectorXd& start, double scale, bool polish = true);

}  // namespace ortolan
