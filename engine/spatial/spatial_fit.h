#pragma once

// The maximum-likelihood fit of spatially explicit capture-recapture
// (Borchers and Efford 2008): density D with the detection parameters g0,
// sigma (and z for hazard rate), by the full likelihood with a Poisson
// number of animals, or by the likelihood of the histories given detection
// with D derived as n / a-hat. All in double.
//
// The log-likelihoods, with a the effective sampling area, I_i the integral
// over the mask of Pr(w_i | x) (spatial_likelihood.h) and n_w the number of
// animals of each distinct capture history w:
//
//   full         log L = n log D - D a + sum_i log I_i - sum_w log n_w!
//   conditional  log L = log n! - sum_w log n_w! + sum_i log(I_i / a)
//
// The full one is Pr(n) Pr(histories | n): the Poisson term
// (D a)^n exp(-D a) / n! times the multinomial n! / prod n_w! prod (I_i / a);
// the n! cancel. No other constant is carried. With every history distinct
// the sum of log n_w! is 0.
//
// The link-scale covariance is the inverse of minus the Hessian of log L,
// worked out by forward differences of its values with steps of
// 1e-4 max(x, 1) in each link-scale parameter x, as R's nlm takes them;
// for the conditional fit the variance of D = n / a is
// D^2 (1 / n + var(a) / a^2), var(a) by the delta method.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/stop_request.h"
#include "engine/core/worker_pool.h"
#include "engine/spatial/spatial_likelihood.h"

namespace ortolan {

// One estimate on its natural scale with its Wald interval on the link
// scale, back-transformed. The standard error on the natural scale is that
// of the log-normal (log link: est sqrt(exp(s^2) - 1)) or the delta method
// (logit link: est (1 - est) s), s being the link-scale standard error.
struct SpatialEstimate {
    double estimate = 0.0, se = 0.0, lower = 0.0, upper = 0.0;
    const char* link = "log";
};

// A bound of the profile-likelihood interval: found, or not found within
// the range searched.
struct ProfileInterval {
    std::optional<double> lower, upper;
};

// A point of the profile log-likelihood of D: the full log-likelihood
// maximised over the detection parameters at that D.
struct DensityProfilePoint {
    double D = 0.0, logLikelihood = 0.0;
};

struct SpatialFitOptions {
    bool conditional = false;
    bool profile = false;
    double buffer = 0.0;  // the mask's buffer, for the warning about it
    // Looked at between the iterations of the fit: a stop request ends it.
    const StopRequest* stop = nullptr;
};

struct SpatialFit {
    bool conditional = false;
    int32_t animals = 0;
    SpatialEstimate D, g0, sigma;
    std::optional<SpatialEstimate> z;  // hazard rate only
    double logLikelihood = 0.0;
    int32_t parameters = 0;  // K: D (full likelihood only) and the detection parameters
    double aicc = 0.0;       // NaN when n <= K + 1
    double esa = 0.0;        // effective sampling area a-hat, ha
    std::optional<ProfileInterval> profile;
    // With the profile interval, the profile log-likelihood at D values
    // evenly spread on the log scale over the interval and a quarter of its
    // width beyond each end, and at the estimate and the bounds found. It
    // is the full likelihood's, also in a conditional fit.
    std::vector<DensityProfilePoint> profileCurve;
    bool converged = false;
    std::string reason;  // why not, when not converged
    int32_t iterations = 0;
    int32_t evaluations = 0;
    // The link-scale estimates and their covariance (row-major), in the
    // order log D (full likelihood only), logit g0, log sigma, log z.
    std::vector<double> link, covariance;
    std::vector<std::string> warnings;
};

// The standard normal quantile of the 95 percent Wald intervals.
inline constexpr double WALD_Z = 1.959963984540054;
// The drop in log-likelihood that ends the profile interval.
inline constexpr double PROFILE_DROP = 1.92;
// The share of the mask's greatest chance of detection above which its
// edge is said to be too close.
inline constexpr double EDGE_SHARE = 0.01;

SpatialFit fitSpatial(const SpatialLikelihood& model, const SpatialFitOptions& options, WorkerPool& pool);

// The two log-likelihoods above, with their constants, at link-scale
// parameters: log D and the detection parameters (logit g0, log sigma, log z).
double fullLogLikelihood(const SpatialLikelihood& model, double logD, const LikelihoodSums& sums);
double conditionalLogLikelihood(const SpatialLikelihood& model, const LikelihoodSums& sums);

}  // namespace ortolan
