/*
 * Turns the curvature of ln L at a maximum into a covariance matrix: gradient differences give the
 * Hessian, whose negative is scaled, tested and inverted.
 */
#include "engine/models/information.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Eigenvalues>

namespace ortolan {

Eigen::MatrixXd hessianOf(const LogLikelihood& lnL, const Eigen::VectorXd& theta) {
    const Eigen::Index K = theta.size();
    Eigen::MatrixXd H(K, K);
    Eigen::VectorXd up(K), down(K);
    for (Eigen::Index k = 0; k < K; ++k) {
        const double h = 1e-5 * std::max(1.0, std::fabs(theta[k]));
        Eigen::VectorXd x = theta;
        x[k] = theta[k] + h;
        const double step = x[k] - theta[k];  // the step as represented
        // Only the gradient is used here; the returned ln L is ignored.
        lnL(x, &up);
        x[k] = theta[k] - step;
        lnL(x, &down);
        H.col(k) = (up - down) / (2.0 * step);
    }
    // Differencing leaves H(i, k) and H(k, i) slightly unequal, and the eigensolver expects a
    // symmetric matrix.
    return (H + H.transpose()) / 2.0;
}

std::optional<Eigen::MatrixXd> covarianceFrom(const Eigen::MatrixXd& hessian, double animals) {
    const Eigen::MatrixXd I = -hessian;
    const Eigen::VectorXd d = I.diagonal();
    if (!I.allFinite()) return std::nullopt;
    for (Eigen::Index k = 0; k < d.size(); ++k) {
        // This must come before the square roots below, which need a positive diagonal.
        if (!(d[k] > 1e-8 * animals)) return std::nullopt;
    }
    const Eigen::VectorXd s = d.cwiseSqrt().cwiseInverse();
    // R has a unit diagonal: variances 4 and 9 with off-diagonal 2 give 2 / (2 * 3) = 1/3, and
    // eigenvalues 2/3 and 4/3.
    const Eigen::MatrixXd R = s.asDiagonal() * I * s.asDiagonal();
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(R);
    if (eigen.info() != Eigen::Success || !(eigen.eigenvalues().minCoeff() > 1e-8)) return std::nullopt;
    const Eigen::MatrixXd& V = eigen.eigenvectors();
    const Eigen::MatrixXd Rinv = V * eigen.eigenvalues().cwiseInverse().asDiagonal() * V.transpose();
    return s.asDiagonal() * Rinv * s.asDiagonal();
}

}  // namespace ortolan
