/*
 * Ranks fitted models by AICc and averages their N estimates, each likelihood kind by itself.
 * rankModels() writes the AICc, rank and weight into the table's rows, and averageModels() then
 * reads those weights, so ranking has to come first. A model that drops out on the way leaves a
 * note on its row or in the average.
 */
#include "engine/models/model_ranking.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/models/chao_interval.h"

namespace ortolan {

std::optional<double> aiccOf(double logLikelihood, int32_t K, int32_t n) {
    // At K = n - 1 the divisor below is zero, and beyond it negative, which would reward extra
    // parameters. With K = 3 and n = 20 the penalty is 6 + 24 / 16 = 7.5.
    if (K >= n - 1) return std::nullopt;
    return -2.0 * logLikelihood + 2.0 * K + 2.0 * K * (K + 1.0) / (n - K - 1.0);
}

void rankModels(ModelTable& table) {
    for (LikelihoodKind kind : {LikelihoodKind::full, LikelihoodKind::conditional}) {
        std::vector<ModelFit*> ranked;
        for (ModelFit& m : table.models) {
            if (m.definition.kind != kind || !m.logLikelihood) continue;
            m.aicc = aiccOf(*m.logLikelihood, m.parameters, table.animals);
            if (!m.aicc) {
                m.notes.push_back("AICc undefined: K = " + std::to_string(m.parameters) +
                                  " is not below n - 1 = " + std::to_string(table.animals - 1) + "; not ranked.");
                continue;
            }
            ranked.push_back(&m);
        }
        if (ranked.empty()) continue;
        // Models with equal AICc keep their table order but still get successive ranks. Only
        // pointers are sorted, so the rows stay where they are.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const ModelFit* a, const ModelFit* b) { return *a->aicc < *b->aicc; });
        const double best = *ranked.front()->aicc;
        double total = 0.0;
        // Taking differences from the best makes its term exactly 1, so the total cannot underflow
        // to zero however large the AICc values are. AICc of 100 and 102 give 1 + 0.368, hence
        // weights of 0.731 and 0.269.
        for (const ModelFit* m : ranked) total += std::exp(-(*m->aicc - best) / 2.0);
        for (size_t r = 0; r < ranked.size(); ++r) {
            ModelFit& m = *ranked[r];
            m.rank = static_cast<int32_t>(r + 1);
            m.deltaAicc = *m.aicc - best;
            m.weight = std::exp(-*m.deltaAicc / 2.0) / total;
        }
    }
}

ModelAverage averageModels(const ModelTable& table, LikelihoodKind kind) {
    ModelAverage a;
    std::vector<const ModelFit*> used;
    double total = 0.0;
    for (const ModelFit& m : table.models) {
        if (m.definition.kind != kind) continue;
        const std::string out = m.definition.name + " is left out of the average: ";
        // Tested before the weight, so that a model with neither convergence nor a weight is
        // reported for the convergence.
        if (m.state == FitState::notConverged) {
            a.notes.push_back(out + "it did not converge.");
            continue;
        }
        if (!m.weight) {
            a.notes.push_back(out + "its AICc is undefined.");
            continue;
        }
        if (!m.nhat || !m.se) {
            a.notes.push_back(out + (m.state == FitState::boundary ? "its maximum is on a boundary."
                                                                   : "its information matrix is singular."));
            continue;
        }
        used.push_back(&m);
        total += *m.weight;
    }
    // The notes collected so far still go back to the caller and explain why there is no average.
    if (used.empty() || !(total > 0.0)) return a;
    double nbar = 0.0;
    for (const ModelFit* m : used) nbar += *m->weight / total * *m->nhat;
    double se = 0.0;
    for (const ModelFit* m : used) {
        const double d = *m->nhat - nbar;
        // The spread between models adds to each variance: two equally weighted models with N of
        // 100 and 120 and an SE of 10 give N-bar 110 and an SE of sqrt(100 + 100), about 14.1.
        se += *m->weight / total * std::sqrt(*m->se * *m->se + d * d);
        a.models.push_back(m->definition.name);
    }
    // The weights of a kind sum to 1 up to rounding, which the tolerance absorbs. A model that
    // never had a weight does not lower the total.
    if (total < 1.0 - 1e-12) {  // a ranked model was left out
        a.notes.push_back("The weights of the models averaged are taken again to sum to 1.");
    }
    a.nhat = nbar;
    a.se = se;
    a.lognormal = chaoInterval(nbar, table.animals, se * se);
    return a;
}

}  // namespace ortolan
