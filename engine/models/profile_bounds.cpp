/*
 * Walks away from the maximum in ln f0 on each side until the profile has dropped by kDrop, then
 * closes in on the crossing and converts it to N as animals + exp(ln f0). Profile does the inner
 * maximisation with ln f0 held fixed, crossing the root search, and profileBounds the walks. Each
 * maximisation starts from the previous optimum, passed along in `warm`, so the order of the trial
 * points matters.
 */
#include "engine/models/profile_bounds.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ortolan {

namespace {

constexpr double kDrop = 1.92;
constexpr int kRootSteps = 200;

// The profile at one value of ln f0, maximised over the other parameters
// from `warm`, which it moves to the new maximum.
class Profile {
public:
    Profile(const LogLikelihood& lnL, int32_t lnf0, double animals) : lnL_(lnL), lnf0_(lnf0), animals_(animals) {}

    // `warm` must hold the full parameter vector. Its ln f0 entry is ignored, and it is left as it
    // was when the maximisation fails.
    std::optional<double> at(double phi, Eigen::VectorXd& warm) const {
        const Eigen::Index K = warm.size();
        // The maximiser sees one parameter fewer: each trial point is widened with phi before the
        // call, and the gradient loses its ln f0 entry on the way back.
        const LogLikelihood reduced = [&](const Eigen::VectorXd& x, Eigen::VectorXd* g) {
            const Eigen::VectorXd theta = expand(x, phi, K);
            if (g == nullptr) return lnL_(theta, nullptr);
            Eigen::VectorXd full(K);
            const double value = lnL_(theta, &full);
            *g = shrink(full);
            return value;
        };
        const MaximumFound m = maximise(reduced, shrink(warm), animals_);
        if (!m.converged) return std::nullopt;
        warm = expand(m.theta, phi, K);
        return m.logLikelihood;
    }

private:
    Eigen::VectorXd shrink(const Eigen::VectorXd& theta) const {
        // One shorter than theta, so lnf0_ must be a valid index; otherwise no entry is skipped
        // and x overruns.
        Eigen::VectorXd x(theta.size() - 1);
        for (Eigen::Index k = 0, i = 0; k < theta.size(); ++k) {
            if (k != lnf0_) x[i++] = theta[k];
        }
        return x;
    }
    Eigen::VectorXd expand(const Eigen::VectorXd& x, double phi, Eigen::Index K) const {
        Eigen::VectorXd theta(K);
        // Undoes shrink with phi in the gap: with lnf0_ = 1, (a, b, c) shrinks to (a, c) and comes
        // back as (a, phi, c).
        for (Eigen::Index k = 0, i = 0; k < K; ++k) theta[k] = k == lnf0_ ? phi : x[i++];
        return theta;
    }

    // Held by reference, so the function must outlive the Profile.
    const LogLikelihood& lnL_;
    int32_t lnf0_;
    double animals_;
};

// The ln f0 between `inside` (profile within kDrop) and `outside` where the
// profile is kDrop below the maximum.
std::optional<double> crossing(const Profile& profile, double lnLmax, double inside, double fin, double outside,
                               double fout, Eigen::VectorXd warm) {
    // Shifted so that the root is at zero: fa starts at zero or above and fb below, hence fb - fa
    // is never zero at the start. `warm` is a copy, so the caller's point does not move.
    double a = inside, fa = fin - (lnLmax - kDrop), b = outside, fb = fout - (lnLmax - kDrop);
    int side = 0;
    for (int step = 0; step < kRootSteps; ++step) {
        // Where the straight line through both ends meets zero: 1.92 at 3 and -1.92 at 4 give 3.5.
        const double c = (a * fb - b * fa) / (fb - fa);
        const std::optional<double> value = profile.at(c, warm);
        if (!value) return std::nullopt;
        const double fc = *value - (lnLmax - kDrop);
        if (std::fabs(b - a) < 1e-9 || fc == 0.0) return c;
        if ((fc > 0.0) == (fa > 0.0)) {
            a = c;
            fa = fc;
            // When the same end moves twice running, the value at the other end is halved, which
            // pulls the next trial towards it. Without this one end could stay put and convergence
            // would be slow.
            if (side == -1) fb /= 2.0;
            side = -1;
        } else {
            b = c;
            fb = fc;
            if (side == 1) fa /= 2.0;
            side = 1;
        }
    }
    return (a + b) / 2.0;
}

}  // namespace

std::optional<double> profileAt(const LogLikelihood& lnL, Eigen::VectorXd& warm, int32_t lnf0, double phi,
                                double animals) {
    return Profile(lnL, lnf0, animals).at(phi, warm);
}

ProfileBounds profileBounds(const LogLikelihood& lnL, const Eigen::VectorXd& mle, double lnLmax, int32_t lnf0,
                            double animals) {
    const Profile profile(lnL, lnf0, animals);
    const double phiHat = mle[lnf0];
    ProfileBounds out;
    const double lowest = std::log(1e-6);
    const double highest = std::log(1e5 * animals);

    // Down from the maximum in steps of 1.
    {
        Eigen::VectorXd warm = mle;
        double inside = phiHat, fin = lnLmax;
        for (double phi = phiHat - 1.0;; phi -= 1.0) {
            const bool last = phi <= lowest;
            // The last trial is moved up to `lowest` exactly. The min covers an estimate already
            // below it: with phiHat = -15 the trial falls on -15, not above the maximum.
            if (last) phi = std::min(lowest, phiHat);
            // Kept because at() moves `warm` to the outer point, while crossing should start from
            // the optimum of the inner one.
            Eigen::VectorXd before = warm;
            const std::optional<double> value = profile.at(phi, warm);
            if (!value) {
                out.note = "The lower profile bound could not be found.";
                break;
            }
            if (*value < lnLmax - kDrop) {
                const auto root = crossing(profile, lnLmax, inside, fin, phi, *value, before);
                if (root)
                    out.interval.lower = animals + std::exp(*root);
                else
                    out.note = "The lower profile bound could not be found.";
                break;
            }
            if (last) {
                // The profile has not dropped enough even with f0 close to zero, so the bound is
                // the number of animals captured.
                out.interval.lower = animals;
                break;
            }
            inside = phi;
            fin = *value;
        }
    }
    // Up from the maximum.
    {
        // Starts again from the maximum, not from where the downward walk ended.
        Eigen::VectorXd warm = mle;
        double inside = phiHat, fin = lnLmax;
        // The extra 1 lets the final step land at or just past `highest`, so the range up to it is
        // covered.
        for (double phi = phiHat + 1.0; phi <= highest + 1.0; phi += 1.0) {
            Eigen::VectorXd before = warm;
            const std::optional<double> value = profile.at(phi, warm);
            if (!value) break;
            if (*value < lnLmax - kDrop) {
                const auto root = crossing(profile, lnLmax, inside, fin, phi, *value, before);
                if (root) out.interval.upper = animals + std::exp(*root);
                break;
            }
            inside = phi;
            fin = *value;
        }
        // A failed maximisation, a failed root search and a profile that never drops enough all
        // leave the bound empty and end here. The text is added to a note on the lower bound, not
        // written over it.
        if (!out.interval.upper) {
            const std::string upper = "The upper profile bound was not found.";
            out.note = out.note.empty() ? upper : out.note + " " + upper;
        }
    }
    return out;
}

}  // namespace ortolan
