#include "engine/models/conditional_likelihood.h"

#include <array>
#include <cmath>

#include "engine/models/linear_predictor.h"

namespace ortolan {

namespace {

// The cells of one group of animals: ln p, ln(1 - p) and p on each occasion
// for the first capture and for a recapture, with the group's covariates.
struct GroupCells {
    std::array<CellProbability, MAX_MODEL_OCCASIONS> first;
    std::array<CellProbability, MAX_MODEL_OCCASIONS> again;
};

// Fills `cells` for group h; without covariates every group has the same
// cells, worked out once (`done` then stays true).
void fillCells(const ParameterLayout& l, const Eigen::VectorXd& theta, const LinearPredictor& eta,
               const HistoryGroup& h, GroupCells& cells, bool& done) {
    if (done) return;
    double offset = 0.0;
    for (int32_t m = 0; m < l.covariates; ++m) offset += theta[l.gamma + m] * h.covariates[m];
    for (int32_t j = 0; j < l.occasions; ++j) {
        cells.first[j] = cellProbability(eta.first[0][j] + offset);
        cells.again[j] = l.beta >= 0 ? cellProbability(eta.again[0][j] + offset) : cells.first[j];
    }
    done = l.covariates == 0;
}

}  // namespace

double conditionalLogLikelihood(const GroupedHistories& data, const ParameterLayout& l, const Eigen::VectorXd& theta,
                                Eigen::VectorXd* gradient) {
    const int32_t t = l.occasions;
    const LinearPredictor eta(l, theta);
    PredictorGradient g;
    GroupCells cells;
    bool same = false;
    double lnL = 0.0;
    for (const HistoryGroup& h : data.groups) {
        fillCells(l, theta, eta, h, cells, same);
        double sum = 0.0, lnQ = 0.0, animal = 0.0;
        for (int32_t j = 0; j < t; ++j) {
            const bool again = j > h.first;
            const CellProbability& c = again ? cells.again[j] : cells.first[j];
            const bool x = (h.caught >> j) & 1u;
            sum += x ? c.lnp : c.lnq;
            lnQ += cells.first[j].lnq;
            if (gradient == nullptr) continue;
            const double r = h.count * ((x ? 1.0 : 0.0) - c.p);
            (again ? g.again : g.first)[0][j] += r;
            animal += r;
        }
        // ln p* = ln(1 - Q), taken from ln Q without cancellation.
        lnL += h.count * (sum - std::log(-std::expm1(lnQ)));
        if (gradient == nullptr) continue;
        // d(-ln(1 - Q)) / d eta0_j = -p0_j Q / (1 - Q).
        const double w = h.count * std::exp(lnQ) / -std::expm1(lnQ);
        for (int32_t j = 0; j < t; ++j) {
            g.first[0][j] -= w * cells.first[j].p;
            animal -= w * cells.first[j].p;
        }
        for (int32_t m = 0; m < l.covariates; ++m) g.covariate[m] += animal * h.covariates[m];
    }
    if (gradient != nullptr) {
        gradient->setZero(l.size);
        addToGradient(l, g, *gradient);
    }
    return lnL;
}

HugginsAbundance hugginsAbundance(const GroupedHistories& data, const ParameterLayout& l,
                                  const Eigen::VectorXd& theta) {
    const int32_t t = l.occasions;
    const LinearPredictor eta(l, theta);
    PredictorGradient g;
    GroupCells cells;
    bool same = false;
    HugginsAbundance a;
    for (const HistoryGroup& h : data.groups) {
        fillCells(l, theta, eta, h, cells, same);
        double lnQ = 0.0;
        for (int32_t j = 0; j < t; ++j) lnQ += cells.first[j].lnq;
        const double pstar = -std::expm1(lnQ);
        const double Q = std::exp(lnQ);
        a.nhat += h.count / pstar;
        a.sampling += h.count * Q / (pstar * pstar);  // (1 - p*) / p*^2
        // d(1/p*) / d eta0_j = -(1/p*^2) Q p0_j.
        const double w = h.count * Q / (pstar * pstar);
        double animal = 0.0;
        for (int32_t j = 0; j < t; ++j) {
            const double d = -w * cells.first[j].p;
            g.first[0][j] += d;
            animal += d;
        }
        for (int32_t m = 0; m < l.covariates; ++m) g.covariate[m] += animal * h.covariates[m];
    }
    a.gradient.setZero(l.size);
    addToGradient(l, g, a.gradient);
    return a;
}

}  // namespace ortolan
