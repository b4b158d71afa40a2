/*
 * Builds the maximiser's starting vectors from the number of animals caught on each occasion. A
 * base point is filled in through the layout's indices, with absent terms skipped and the rest
 * left at zero; a one-class model uses it alone, while a two-class model gets a grid of variations
 * on it.
 */
#include "engine/models/model_starts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ortolan {

namespace {

double logit(double p) { return std::log(p / (1.0 - p)); }

}  // namespace

std::vector<Eigen::VectorXd> startingPoints(const GroupedHistories& data, const ParameterLayout& l) {
    const int32_t t = l.occasions;
    const double M = data.animals;
    const double N0 = 1.5 * M;
    std::array<double, MAX_MODEL_OCCASIONS> n{};
    double total = 0.0;
    for (const HistoryGroup& h : data.groups) {
        for (int32_t j = 0; j < t; ++j) {
            if ((h.caught >> j) & 1u) n[j] += h.count;
        }
    }
    for (int32_t j = 0; j < t; ++j) total += n[j];
    // Keeps the logit finite: an occasion without captures counts as p = 0.02, a logit of about
    // -3.89.
    const auto bounded = [](double p) { return std::clamp(p, 0.02, 0.98); };
    const double a = logit(bounded(total / (t * N0)));

    Eigen::VectorXd base = Eigen::VectorXd::Zero(l.size);
    if (l.lnf0 >= 0) base[l.lnf0] = std::log(N0 - M);
    for (int32_t k = 0; k < l.classes; ++k) base[l.alpha + k] = a;
    if (l.tau >= 0) {
        // With tau(1) fixed at 0, alpha has to carry the first occasion's logit; each tau is then
        // the difference from it.
        const double a1 = logit(bounded(n[0] / N0));
        for (int32_t k = 0; k < l.classes; ++k) base[l.alpha + k] = a1;
        for (int32_t j = 1; j < t; ++j) base[l.tau + j - 1] = logit(bounded(n[j] / N0)) - a1;
    }
    if (l.classes == 1) return {base};

    std::vector<Eigen::VectorXd> starts;
    // The grid writes to rho and lnf0 without a test, so a two-class layout must have both, as the
    // full-likelihood mixtures do.
    for (double spread : {0.5, 1.5, 3.0}) {
        for (double pi : {0.25, 0.5, 0.75}) {
            for (double f0 : {0.5 * M, 2.0 * M}) {
                Eigen::VectorXd x = base;
                x[l.alpha] += spread;
                x[l.alpha + 1] -= spread;
                x[l.rho] = logit(pi);
                x[l.lnf0] = std::log(f0);
                starts.push_back(x);
            }
        }
    }
    return starts;
}

}  // namespace ortolan
