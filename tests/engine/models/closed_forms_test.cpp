// Fits whose answers are known in closed form, worked out by hand.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/models/chao_interval.h"
#include "engine/models/fit_model.h"
#include "tests/engine/models/model_data_from_store.h"

namespace ortolan::testing {
namespace {

// Two occasions: n1 = 30, n2 = 25, m2 = 10 caught on both.
ModelData twoOccasions() {
    std::vector<std::string> h(20, "10");
    h.insert(h.end(), 15, "01");
    h.insert(h.end(), 10, "11");
    return modelDataOf(h);
}

TEST(ClosedForms, ConditionalMtOnTwoOccasionsIsLincolnPetersen) {
    // Huggins' M(t) on two occasions is the Lincoln-Petersen estimate
    // n1 n2 / m2 = 75, and its variance n1 n2 (n1 - m2)(n2 - m2) / m2^3 =
    // 30 * 25 * 20 * 15 / 1000 = 225 (Seber 1982, 3.1.1): SE 15.
    const ModelFit fit = fitModel(twoOccasions(), *namedModel("Mtc"));
    ASSERT_EQ(fit.state, FitState::fitted);
    EXPECT_NEAR(*fit.nhat, 75.0, 1e-9);
    EXPECT_NEAR(*fit.se, 15.0, 1e-7);
    // p(1) = m2 / n2 = 0.4, p(2) = m2 / n1 = 1/3.
    ASSERT_EQ(fit.estimates.size(), 3u);
    EXPECT_EQ(fit.estimates[1].name, "p(1)");
    EXPECT_NEAR(*fit.estimates[1].estimate, 0.4, 1e-9);
    EXPECT_NEAR(*fit.estimates[2].estimate, 1.0 / 3.0, 1e-9);
}

TEST(ClosedForms, ConditionalM0OnTwoOccasions) {
    // Given that an animal is caught, it is caught twice with probability
    // p / (2 - p); 10 of the 45 were, so p = 2 * 10 / 55 and
    // N-hat = 45 / (1 - (35/55)^2) = 75.625. Each history caught once
    // ("10" or "01") has probability p(1-p) / (1 - (1-p)^2) = (1-p)/(2-p),
    // so ln L = 10 ln(p/(2-p)) + 35 ln((1-p)/(2-p)) at that p.
    const ModelFit fit = fitModel(twoOccasions(), *namedModel("M0c"));
    ASSERT_EQ(fit.state, FitState::fitted);
    const double p = 20.0 / 55.0;
    EXPECT_NEAR(*fit.nhat, 75.625, 1e-9);
    EXPECT_NEAR(*fit.estimates[1].estimate, p, 1e-9);
    EXPECT_NEAR(*fit.logLikelihood, 10 * std::log(p / (2 - p)) + 35 * std::log((1 - p) / (2 - p)), 1e-9);
}

TEST(ClosedForms, ChaoInterval) {
    // f0 = 20, var = 100: C = exp(1.96 sqrt(ln 1.25)) = exp(1.96 * 0.472380)
    // = exp(0.925865) = 2.52405; 80 + 20 / C and 80 + 20 C.
    const ValueInterval i = chaoInterval(100.0, 80.0, 100.0);
    const double C = std::exp(1.96 * std::sqrt(std::log(1.25)));
    EXPECT_NEAR(C, 2.52405, 1e-5);
    EXPECT_NEAR(*i.lower, 80.0 + 20.0 / C, 1e-12);
    EXPECT_NEAR(*i.upper, 80.0 + 20.0 * C, 1e-12);
    EXPECT_EQ(chaoInterval(80.0, 80.0, 4.0).lower, 80.0);
    EXPECT_FALSE(chaoInterval(79.0, 80.0, 4.0).lower.has_value());
}

}  // namespace
}  // namespace ortolan::testing
