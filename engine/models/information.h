#pragma once

#include <optional>

#include <Eigen/Core>

#include "engine/models/maximise.h"

namespace ortolan {

// The Hessian of ln L at theta by central differences of its analytic
// gradient, step 1e-5 max(1, |theta_k|) in each coordinate (an error of
// order step^2 against the rounding of the gradient), made symmetric.
Eigen::MatrixXd hessianOf(const LogLikelihood& lnL, const Eigen::VectorXd& theta);

// The inverse of the information matrix I = -H, by Eigen's self-adjoint
// eigensolver on its correlation form D^-1/2 I D^-1/2 (D its diagonal), so
// that the test does not depend on the scale of each parameter. None when I
// is singular or not positive definite: a diagonal element not above
// 1e-8 `animals` (a parameter the data say almost nothing about, with an SE
// above 1e4 / sqrt(animals) on the logit scale), or an eigenvalue of the
// correlation form not above 1e-8 (parameters that cannot be told apart,
// such as two classes with the same probabilities).
std::optional<Eigen::MatrixXd> covarianceFrom(const Eigen::MatrixXd& hessian, double animals);

}  // namespace ortolan
