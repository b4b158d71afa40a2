// Models whose maximum is not an estimate say so, and give no N-hat.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/models/fit_model.h"
#include "engine/models/model_table.h"
#include "tests/engine/models/model_data_from_store.h"
#include "tests/support/simulated_captures.h"

namespace ortolan::testing {
namespace {

void expectNoEstimate(const ModelFit& fit, FitState state, const std::string& reason) {
    SCOPED_TRACE(fit.definition.name);
    EXPECT_EQ(fit.state, state);
    EXPECT_FALSE(fit.nhat);
    EXPECT_FALSE(fit.se);
    EXPECT_FALSE(fit.lognormal.lower);
    EXPECT_FALSE(fit.profile.upper);
    for (const ParameterEstimate& p : fit.estimates) EXPECT_FALSE(p.se) << p.name;
    ASSERT_FALSE(fit.estimates.empty());
    EXPECT_EQ(fit.estimates[0].name, "N");
    EXPECT_FALSE(fit.estimates[0].estimate);
    ASSERT_FALSE(fit.notes.empty());
    EXPECT_NE(fit.notes.back().find(reason), std::string::npos) << fit.notes.back();
}

TEST(FitStates, BoundariesOfTheParameterSpace) {
    struct Case {
        std::vector<std::string> histories;
        const char* model;
        const char* reason;
    };
    const std::vector<std::string> noRecaptures = {"10000", "01000", "00100", "00010", "00001", "10000"};
    const std::vector<std::string> alwaysCaught(10, "11111");
    const Case cases[] = {
        // Without recaptures the likelihood rises with N without bound.
        {noRecaptures, "M0", "N-hat running away"},
        {noRecaptures, "Mt", "N-hat running away"},
        {noRecaptures, "M0c", "at 0"},
        {noRecaptures, "Mbc", "recapture probability c at 0"},
        // Every animal on every occasion: nobody is left uncaught.
        {alwaysCaught, "M0", "At a boundary"},
        {alwaysCaught, "Mtc", "at 1"},
        // Nobody is caught on occasion 3: p(3) is 0.
        {{"10000", "01000", "00010", "00001", "11000", "10010", "01001", "00011", "10001", "01010", "00001", "10000"},
         "Mt",
         "p(3) at 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " on " + c.histories[0] + "...");
        expectNoEstimate(fitModel(modelDataOf(c.histories), *namedModel(c.model)), FitState::boundary, c.reason);
    }
}

TEST(FitStates, AMixtureOfOneClassHasNoEstimate) {
    // Data of one class: the two classes of Mh2 cannot be told apart, so
    // the maximum is a ridge (singular information) or puts a class at
    // weight 0 or its probability at 0.
    const ModelData data = simulateCaptures({"one class", 120, 5, -0.6, {}, 0.0, 0.0, 0.0, 0.0, 0.0, 41});
    const ModelFit fit = fitModel(data, *namedModel("Mh2"));
    EXPECT_TRUE(fit.state == FitState::singular || fit.state == FitState::boundary) << static_cast<int>(fit.state);
    EXPECT_FALSE(fit.nhat);
    EXPECT_EQ(fit.starts, 18);
    // Its ln L is M0's: the mixture adds nothing.
    const ModelFit m0 = fitModel(data, *namedModel("M0"));
    EXPECT_NEAR(*fit.logLikelihood, *m0.logLikelihood, 1e-6);
}

TEST(FitStates, TooFewAnimalsForAicc) {
    // Five animals: n - 1 = 4, so models with K >= 4 have no AICc and are
    // neither ranked nor averaged.
    const ModelData data = modelDataOf({"11010", "01101", "10011", "01110", "11001"});
    const ModelTable t = fitModelTable(data, defaultModels());
    int undefined = 0;
    for (const ModelFit& m : t.models) {
        SCOPED_TRACE(m.definition.name);
        if (m.parameters >= 4 && m.logLikelihood) {
            ++undefined;
            EXPECT_FALSE(m.aicc);
            EXPECT_FALSE(m.rank);
            ASSERT_FALSE(m.notes.empty());
            EXPECT_NE(m.notes.back().find("AICc undefined"), std::string::npos);
        }
        if (m.parameters < 4 && m.state == FitState::fitted) {
            EXPECT_TRUE(m.rank);
        }
    }
    EXPECT_GE(undefined, 4);
    for (const std::string& name : t.full.models) EXPECT_TRUE(name == "M0" || name == "Mb") << name;
}

}  // namespace
}  // namespace ortolan::testing
