#pragma once

#include <span>

#include "engine/core/stop_request.h"
#include "engine/core/worker_pool.h"
#include "engine/spatial/spatial_fit.h"

namespace ortolan {

// The profile-likelihood interval for D: the values of D at which the full
// log-likelihood, maximised over the detection parameters at each D, lies
// PROFILE_DROP below its maximum. The search starts from the fitted link-
// scale estimates (phi, log D-hat) and steps out from the Wald bounds of the
// link-scale standard error s; a bound not reached within 2^10 times that
// distance is left unset. Ends of the interval are found by false position
// (Illinois variant) to 1e-7 in log D.
// The profile log-likelihood (with its constant, as fullLogLikelihood
// gives it) at each log D of `logDs`, which run outward from the estimate
// on each side: each search starts where the one before it on its side
// ended.
std::vector<DensityProfilePoint> profileCurve(const SpatialLikelihood& model, std::span<const double> phi, double logD,
                                              std::span<const double> logDs, WorkerPool& pool, const StopRequest* stop);

ProfileInterval profileDensity(const SpatialLikelihood& model, std::span<const double> phi, double logD, double s,
                               WorkerPool& pool, const StopRequest* stop);

}  // namespace ortolan
