// The analytic gradients of both likelihoods against central differences
// of the likelihood itself, for every kind of term, at points away from
// the maximum (where a wrong gradient shows).

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/models/conditional_likelihood.h"
#include "engine/models/full_likelihood.h"
#include "engine/models/models_card.h"
#include "tests/support/simulated_captures.h"

namespace ortolan::testing {
namespace {

// One model per kind of term is enough because the loop compares every slot of its layout
// separately, so a failure names both the model and the parameter index.
TEST(Gradients, AnalyticMatchesCentralDifferences) {
    const SimulationDesign design{"mixed", 80, 5, -0.8, {0.0, 0.4, -0.3, 0.2, 0.1}, -0.5, 0.6, 0.1, 0.3, 1.5, 3};
    const ModelData data = simulateCaptures(design);
    const std::vector<std::string> names = {
        "M0", "Mt", "Mb", "Mh2", "Mth2", "Mbh2", "M0c", "Mtc", "Mbc", "Mtbc", "p(t+b+sex+weight)"};
    const ResolvedModels models = resolveModels({names}, data);
    ASSERT_FALSE(models.error);
    for (const ModelDefinition& definition : models.models) {
        SCOPED_TRACE(definition.name);
        const ParameterLayout l = layoutOf(definition, data.occasions);
        const GroupedHistories g = groupHistories(data, definition.covariates);
        // Both likelihoods are called the same way: the value is returned and the gradient is
        // written only when a vector is passed, so the difference quotients below pass nullptr.
        const auto lnL = [&](const Eigen::VectorXd& x, Eigen::VectorXd* grad) {
            return definition.kind == LikelihoodKind::full ? fullLogLikelihood(g, l, x, grad)
                                                           : conditionalLogLikelihood(g, l, x, grad);
        };
        Eigen::VectorXd theta(l.size);
        // The sine gives each parameter a different value between -0.5 and 0.1, so swapped
        // gradient entries are unlikely to agree by chance.
        for (int32_t k = 0; k < l.size; ++k) theta[k] = 0.3 * std::sin(1.7 * k + 0.4) - 0.2;
        // A negative index means the model has no such parameter, so it must be tested before it
        // is used as a subscript.
        if (l.lnf0 >= 0) theta[l.lnf0] = std::log(30.0);
        // A coefficient of -0.5 times a weight of 25 would add -12.5 to the linear predictor and
        // swamp the other terms; 0.05 adds 1.25.
        if (l.gamma >= 0) theta[l.gamma + 1] = 0.05;  // weight is on the scale of 25
        Eigen::VectorXd analytic(l.size);
        lnL(theta, &analytic);
        for (int32_t k = 0; k < l.size; ++k) {
            const double h = 1e-6;
            Eigen::VectorXd up = theta, down = theta;
            up[k] += h;
            down[k] -= h;
            const double numeric = (lnL(up, nullptr) - lnL(down, nullptr)) / (2 * h);
            // The tolerance is relative above 1 and absolute below it: a slope of 250 may differ
            // by 0.0025, one of 0.02 by 0.00001.
            EXPECT_NEAR(analytic[k], numeric, 1e-5 * std::max(1.0, std::fabs(numeric))) << "parameter " << k;
        }
    }
}

// The gradient checked here is that of N-hat itself, not of a likelihood. One call at theta
// returns it, and the quotient uses only the nhat of two further calls.
TEST(Gradients, HugginsAbundanceGradient) {
    const SimulationDesign design{"mixed", 80, 4, -0.6, {0.0, 0.3, -0.2, 0.2}, 0.4, 0.5, -0.1, 0.0, 0.0, 9};
    const ModelData data = simulateCaptures(design);
    const ResolvedModels models = resolveModels({{"p(t+b+sex+weight)"}}, data);
    const ModelDefinition& definition = models.models.front();
    const ParameterLayout l = layoutOf(definition, data.occasions);
    const GroupedHistories g = groupHistories(data, definition.covariates);
    Eigen::VectorXd theta = Eigen::VectorXd::Constant(l.size, -0.3);
    // As above, the weight coefficient is kept small: -0.3 would add -7.5 at a weight of 25, while
    // 0.02 adds 0.5.
    theta[l.gamma + 1] = 0.02;
    const HugginsAbundance a = hugginsAbundance(g, l, theta);
    for (int32_t k = 0; k < l.size; ++k) {
        const double h = 1e-6;
        Eigen::VectorXd up = theta, down = theta;
        up[k] += h;
        down[k] -= h;
        const double numeric = (hugginsAbundance(g, l, up).nhat - hugginsAbundance(g, l, down).nhat) / (2 * h);
        EXPECT_NEAR(a.gradient[k], numeric, 1e-5 * std::max(1.0, std::fabs(numeric))) << "parameter " << k;
    }
}

}  // namespace
}  // namespace ortolan::testing
