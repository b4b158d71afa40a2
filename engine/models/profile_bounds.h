#pragma once

#include <optional>
#include <string>

#include <Eigen/Core>

#include "engine/models/maximise.h"
#include "engine/models/model_fit.h"

namespace ortolan {

// The profile-likelihood 95 percent interval for N of a full-likelihood
// model: the N on either side of N-hat where the profile
// max ln L(N, other parameters) lies 1.92 (half the 0.95 quantile of
// chi-square on one degree of freedom, 3.84) below its maximum, at
// continuous N. The profile is worked out on ln f0 (f0 = N - M(t+1)), the
// other parameters maximised afresh from the last point at each trial
// value; the ends are bracketed by steps of 1 in ln f0 and found by the
// Illinois variant of false position to 1e-9 in ln f0.
//
// The lower end is M(t+1) when the profile stays within 1.92 down to
// f0 = 1e-6. The upper end is none (not found) when the profile stays
// within 1.92 up to f0 = 1e5 M(t+1), or a maximisation fails on the way;
// `note` then says so.
struct ProfileBounds {
    ValueInterval interval;
    std::string note;
};

// The profile at ln f0 = phi: ln L maximised over the other parameters from
// `warm`, which moves to that maximum; none when the maximisation fails.
std::optional<double> profileAt(const LogLikelihood& lnL, Eigen::VectorXd& warm, int32_t lnf0, double phi,
                                double animals);

ProfileBounds profileBounds(const LogLikelihood& lnL, const Eigen::VectorXd& mle, double lnLmax, int32_t lnf0,
                            double animals);

}  // namespace ortolan
