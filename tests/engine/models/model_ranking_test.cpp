#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/models/model_ranking.h"

namespace ortolan::testing {
namespace {

ModelFit row(const char* name, LikelihoodKind kind, int32_t K, std::optional<double> lnL,
             std::optional<double> nhat = std::nullopt, std::optional<double> se = std::nullopt) {
    ModelFit m;
    // A model without a maximum did not converge; one without N-hat is on a boundary.
    m.definition.name = name;
    m.definition.kind = kind;
    m.parameters = K;
    m.logLikelihood = lnL;
    m.nhat = nhat;
    m.se = se;
    m.state = !lnL ? FitState::notConverged : nhat ? FitState::fitted : FitState::boundary;
    return m;
}

// n = 20 animals. AICc by hand: A -2(-100) + 4 + 12/17 = 204.705882,
// B 196 + 8 + 40/15 = 206.666667, C 199 + 6 + 24/16 = 206.5; so A, C, B with
// Delta 0, 1.794118, 1.960784 and weights 1, e^-0.897059, e^-0.980392 over
// their sum: 0.560874, 0.228706, 0.210420.
ModelTable table() {
    ModelTable t;
    t.animals = 20;
    t.models = {row("A", LikelihoodKind::full, 2, -100.0, 50.0, 5.0),
                row("B", LikelihoodKind::full, 4, -98.0),
                row("C", LikelihoodKind::full, 3, -99.5, 60.0, 8.0),
                row("K too large", LikelihoodKind::full, 19, -10.0, 40.0, 1.0),
                row("not converged", LikelihoodKind::full, 2, std::nullopt),
                row("conditional", LikelihoodKind::conditional, 1, -500.0, 45.0, 3.0)};
    rankModels(t);
    return t;
}

TEST(ModelRanking, AiccWeightsAndRanksWithinEachLikelihood) {
    const ModelTable t = table();
    const ModelFit &A = t.models[0], &B = t.models[1], &C = t.models[2];
    EXPECT_NEAR(*A.aicc, 204.705882, 1e-6);
    EXPECT_NEAR(*B.aicc, 206.666667, 1e-6);
    EXPECT_NEAR(*C.aicc, 206.5, 1e-12);
    EXPECT_EQ(A.rank, 1);
    EXPECT_EQ(C.rank, 2);
    EXPECT_EQ(B.rank, 3);
    EXPECT_NEAR(*C.deltaAicc, 1.794118, 1e-6);
    EXPECT_NEAR(*B.deltaAicc, 1.960784, 1e-6);
    EXPECT_NEAR(*A.weight, 0.560874, 1e-6);
    EXPECT_NEAR(*C.weight, 0.228706, 1e-6);
    EXPECT_NEAR(*B.weight, 0.210420, 1e-6);
    // The conditional model is ranked on its own.
    EXPECT_EQ(t.models[5].rank, 1);
    EXPECT_NEAR(*t.models[5].weight, 1.0, 1e-15);
}

TEST(ModelRanking, UndefinedAiccAndNoMaximumAreNotRanked) {
    const ModelTable t = table();
    const ModelFit& big = t.models[3];
    EXPECT_FALSE(big.aicc);
    EXPECT_FALSE(big.rank);
    EXPECT_FALSE(big.weight);
    ASSERT_EQ(big.notes.size(), 1u);
    EXPECT_EQ(big.notes[0], "AICc undefined: K = 19 is not below n - 1 = 19; not ranked.");
    EXPECT_FALSE(t.models[4].aicc);
    EXPECT_FALSE(t.models[4].rank);
    // K = n - 2 leaves n - K - 1 = 1: 20 + 36 + 2 * 18 * 19 = 740.
    EXPECT_NEAR(aiccOf(-10.0, 18, 20).value_or(0.0), 740.0, 1e-12);
}

TEST(ModelRanking, AverageOverTheModelsWithAnEstimate) {
    // B has no N-hat: A and C are averaged with weights 0.560874 and
    // 0.228706 taken again to sum to 1, 0.710345 and 0.289655:
    // N-bar = 52.896553, SE = 0.710345 sqrt(25 + 2.896553^2) +
    // 0.289655 sqrt(64 + 7.103447^2) = 7.203554 (worked out separately in
    // Python from the formulas). The model with AICc undefined is not in it.
    const ModelTable t = table();
    const ModelAverage a = averageModels(t, LikelihoodKind::full);
    EXPECT_NEAR(*a.nhat, 52.896553, 1e-6);
    EXPECT_NEAR(*a.se, 7.203554, 1e-6);
    EXPECT_EQ(a.models, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(a.notes, (std::vector<std::string>{"B is left out of the average: its maximum is on a boundary.",
                                                 "K too large is left out of the average: its AICc is undefined.",
                                                 "not converged is left out of the average: it did not converge.",
                                                 "The weights of the models averaged are taken again to sum to 1."}));
    const double f0 = 52.896553 - 20.0, C = std::exp(1.96 * std::sqrt(std::log1p(7.203554 * 7.203554 / (f0 * f0))));
    EXPECT_NEAR(*a.lognormal.lower, 20.0 + f0 / C, 1e-5);
    EXPECT_NEAR(*a.lognormal.upper, 20.0 + f0 * C, 1e-5);

    const ModelAverage c = averageModels(t, LikelihoodKind::conditional);
    EXPECT_NEAR(*c.nhat, 45.0, 1e-12);
    EXPECT_NEAR(*c.se, 3.0, 1e-12);
    EXPECT_TRUE(c.notes.empty());

    ModelTable none = t;
    none.models.resize(2);
    none.models[0].nhat.reset();
    EXPECT_FALSE(averageModels(none, LikelihoodKind::full).nhat);
}

}  // namespace
}  // namespace ortolan::testing
