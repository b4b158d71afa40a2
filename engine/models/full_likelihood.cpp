/*
 * Evaluates ln L, and its gradient on request, in two parts: a sum over the groups of caught
 * animals, then the terms for the f0 animals never caught. Both parts read one table of cell
 * probabilities and collect derivatives by class, occasion and state in a PredictorGradient. Only
 * at the end does addToGradient turn these into derivatives of the working parameters.
 */
#include "engine/models/full_likelihood.h"

#include <algorithm>
#include <cmath>

#include "engine/models/linear_predictor.h"

namespace ortolan {

namespace {

// ln of sum_k exp(a_k) over the model's classes.
double logSum(const std::array<double, 2>& a, int32_t classes) {
    if (classes == 1) return a[0];
    // Taking out the larger term stops both exponentials from underflowing: a = (-1000, -1001)
    // gives -1000 + ln(1 + e^-1) = -999.687, while exp(-1000) alone is 0.
    const double top = std::max(a[0], a[1]);
    return top + std::log(std::exp(a[0] - top) + std::exp(a[1] - top));
}

}  // namespace

double fullLogLikelihood(const GroupedHistories& data, const ParameterLayout& l, const Eigen::VectorXd& theta,
                         Eigen::VectorXd* gradient) {
    const int32_t t = l.occasions;
    const int32_t C = l.classes;
    const LinearPredictor eta(l, theta);
    PredictorGradient g;
    const std::array<double, 2> lnWeight{std::log(eta.weight[0]), C > 1 ? std::log(eta.weight[1]) : 0.0};

    // ln p, ln(1 - p) and p of each class, occasion and state (0 not
    // caught before, 1 caught before), worked out once.
    struct CellTable {
        std::array<double, MAX_MODEL_OCCASIONS> lnp, lnq, p;
    };
    std::array<std::array<CellTable, 2>, 2> cells{};
    for (int32_t k = 0; k < C; ++k) {
        for (int32_t j = 0; j < t; ++j) {
            for (int32_t before = 0; before < 2; ++before) {
                const CellProbability c = cellProbability(before ? eta.again[k][j] : eta.first[k][j]);
                cells[k][before].lnp[j] = c.lnp;
                cells[k][before].lnq[j] = c.lnq;
                cells[k][before].p[j] = c.p;
            }
        }
    }

    double lnL = 0.0;
    std::array<double, 2> lnP{};
    std::array<std::array<double, MAX_MODEL_OCCASIONS>, 2> residual{};
    for (const HistoryGroup& h : data.groups) {
        for (int32_t k = 0; k < C; ++k) {
            double s = lnWeight[k];
            for (int32_t j = 0; j < t; ++j) {
                // The comparison is strict because the first capture itself still has the
                // first-capture probability: with first = 1 and t = 4, occasions 0 and 1 read
                // state 0, and 2 and 3 read state 1.
                const CellTable& c = cells[k][j > h.first ? 1 : 0];
                const bool x = (h.caught >> j) & 1u;
                s += x ? c.lnp[j] : c.lnq[j];
                // x - p is the derivative of the cell's log probability with respect to its logit.
                residual[k][j] = (x ? 1.0 : 0.0) - c.p[j];
            }
            lnP[k] = s;
        }
        const double lnPh = logSum(lnP, C);
        lnL += h.count * lnPh;
        if (gradient == nullptr) continue;
        for (int32_t k = 0; k < C; ++k) {
            // The posterior weight of class k given the history.
            const double w = h.count * std::exp(lnP[k] - lnPh);
            for (int32_t j = 0; j < t; ++j) (j > h.first ? g.again : g.first)[k][j] += w * residual[k][j];
        }
        // The derivative of ln P(h) in rho is the posterior minus the prior weight of the first
        // class.
        if (C > 1) g.rho += h.count * (std::exp(lnP[0] - lnPh) - eta.weight[0]);
    }

    // The animals never caught: f0 of them, each with probability P(0).
    const double f0 = std::exp(theta[l.lnf0]);
    for (int32_t k = 0; k < C; ++k) {
        double s = lnWeight[k];
        for (int32_t j = 0; j < t; ++j) s += cells[k][0].lnq[j];
        lnP[k] = s;
    }
    const double lnP0 = logSum(lnP, C);
    double lnFactorial = 0.0, dFactorial = 0.0;
    // With M = 3 and f0 = 2 this is ln 3 + ln 4 + ln 5 = ln(5! / 2!).
    for (int32_t i = 1; i <= data.animals; ++i) {
        lnFactorial += std::log(f0 + i);
        dFactorial += 1.0 / (f0 + i);
    }
    lnL += lnFactorial + f0 * lnP0;
    if (gradient == nullptr) return lnL;

    // An animal never caught has x = 0 and stays in state 0 throughout, so its residual is -p and
    // g.again gets nothing.
    for (int32_t k = 0; k < C; ++k) {
        const double w = f0 * std::exp(lnP[k] - lnP0);
        for (int32_t j = 0; j < t; ++j) g.first[k][j] -= w * cells[k][0].p[j];
    }
    if (C > 1) g.rho += f0 * (std::exp(lnP[0] - lnP0) - eta.weight[0]);
    // Zeroed first because addToGradient adds to what is there; the factor f0 in the next entry is
    // the chain rule for ln f0.
    gradient->setZero(l.size);
    (*gradient)[l.lnf0] = f0 * (dFactorial + lnP0);
    addToGradient(l, g, *gradient);
    return lnL;
}

}  // namespace ortolan
