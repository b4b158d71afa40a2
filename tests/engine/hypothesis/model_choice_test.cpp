#include "engine/hypothesis/model_choice.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// Seventeen probability vectors whose 17 terms (the constant, the seven
// logarithms and the nine logarithms of products) are linearly independent
// (rank 17, checked in the script), so that every one of the 136
// coefficients shows in the criteria. Expected values: the discriminant
// function evaluated in 64-bit Python with the coefficient table transcribed
// separately for the script; the 32-bit sums agree to about 1E-5.
TEST(ModelChoice, CriteriaFollowTheCoefficientTable) {
    const struct {
        TestProbabilities p;
        std::array<double, 8> S;
    } cases[] = {
        {{0.6229f, 0.7418f, 0.7952f, 0.9425f, 0.7399f, 0.9223f, 0.0290f},
         {-0.47102, -6.94126, -15.62080, -9.08952, -20.37591, -18.66677, -16.03703, -7.41378}},
        {{0.4656f, 0.9434f, 0.6490f, 0.9009f, 0.1132f, 0.4691f, 0.2466f},
         {8.32006, 2.68759, -7.48979, -1.49163, -13.14247, -5.19308, -8.31453, -1.01772}},
        {{0.5438f, 0.5739f, 0.0131f, 0.2167f, 0.2795f, 0.9163f, 0.7657f},
         {5.50258, -0.97399, -10.14295, -0.59854, -5.01305, 4.42338, -8.46514, 4.46771}},
        {{0.1596f, 0.7971f, 0.1388f, 0.6175f, 0.1267f, 0.0018f, 0.8714f},
         {16.26959, 17.28274, 1.51820, 8.65776, -3.28459, 14.54320, 1.43551, 9.45178}},
        {{0.2095f, 0.2155f, 0.9824f, 0.8724f, 0.2893f, 0.9615f, 0.5392f},
         {6.90864, 3.86629, -3.38640, 2.79478, -12.47966, -3.04711, -5.27075, 3.25059}},
        {{0.6778f, 0.2048f, 0.9410f, 0.6906f, 0.9666f, 0.8937f, 0.2988f},
         {0.01788, -3.89368, -9.46368, -2.92913, -18.31322, -11.57597, -11.40180, -2.26662}},
        {{0.3612f, 0.1660f, 0.1457f, 0.0651f, 0.3014f, 0.6031f, 0.0034f},
         {16.90451, 15.13768, 9.33339, 12.40737, 2.22203, 2.97077, 10.10936, 13.92287}},
        {{0.6779f, 0.3379f, 0.3100f, 0.8185f, 0.4807f, 0.3158f, 0.4812f},
         {6.01049, 1.59106, -5.13967, 1.05804, -11.54559, -1.56885, -6.84956, 2.26097}},
        {{0.7047f, 0.0570f, 0.9751f, 0.0229f, 0.7498f, 0.8449f, 0.0181f},
         {6.74757, 6.45015, 7.33006, 6.74179, -11.47005, -11.93555, 4.71770, 1.36560}},
        {{0.7877f, 0.3662f, 0.5785f, 0.0091f, 0.0467f, 0.1809f, 0.9552f},
         {21.05101, 23.96670, 10.38514, 12.23870, -4.08539, 6.11045, 13.25548, 11.48386}},
        {{0.1965f, 0.7557f, 0.9297f, 0.9420f, 0.3444f, 0.3548f, 0.5247f},
         {6.29891, 4.00854, -7.62419, -2.96349, -15.20510, -6.10728, -8.29232, -1.82996}},
        {{0.7756f, 0.1081f, 0.7484f, 0.7972f, 0.8597f, 0.0366f, 0.9458f},
         {11.85008, 12.23404, 8.75010, 11.18200, -2.31939, 7.76604, 5.25814, 10.60087}},
        {{0.0912f, 0.3407f, 0.6108f, 0.9181f, 0.3400f, 0.9242f, 0.5451f},
         {7.43429, 4.76836, -4.80199, 1.13122, -11.90356, -2.41589, -6.04933, 2.83471}},
        {{0.3125f, 0.3168f, 0.1775f, 0.0782f, 0.1489f, 0.6892f, 0.9967f},
         {13.26307, 12.01958, 0.64366, 6.92168, -6.19048, 4.21741, 2.15872, 8.93814}},
        {{0.1615f, 0.0486f, 0.9867f, 0.5335f, 0.4059f, 0.2373f, 0.5940f},
         {15.42480, 17.14489, 13.04118, 16.17592, -0.04660, 10.02843, 10.34981, 15.51030}},
        {{0.8263f, 0.4557f, 0.4218f, 0.0557f, 0.9161f, 0.0327f, 0.4936f},
         {13.80146, 17.87999, 4.69522, 5.48301, -7.03716, 1.71650, 6.66086, 7.44198}},
        {{0.8384f, 0.1306f, 0.7317f, 0.9498f, 0.6304f, 0.7880f, 0.1066f},
         {3.80863, -1.32507, -3.51768, 2.77403, -11.92951, -6.25485, -6.51284, 2.77916}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.p));
        const ModelCriteria S = modelCriteria(c.p);
        for (int m = 0; m < MODEL_COUNT; ++m) EXPECT_NEAR(S[m], c.S[m], 2e-4) << "model " << m + 1;
    }
}

struct ChoiceCase {
    const char* name;
    ModelCriteria S;
    int32_t chosen, second, MODSEL;
};

// Worked by hand from the rules: the largest criterion wins, the later of
// equals; scaled, a second model needs 0.95 or more (the largest, the later
// of equals); M(o) gives way to M(h), M(b), M(bh) or M(t) as second only.
TEST(ModelChoice, ChoiceSecondModelAndReplacement) {
    const std::vector<ChoiceCase> cases = {
        {"tie goes to the later model", {0, 5, 5, 1, 1, 1, 1, 1}, 3, 2, 3},
        {"M(o) gives way to M(h)", {10, 9.6f, 0, 0, 0, 0, 0, 0}, 1, 2, 2},
        {"M(o) gives way to M(t)", {10, 0, 0, 0, 9.9f, 0, 0, 0}, 1, 5, 5},
        {"M(o) keeps against M(th)", {10, 0, 0, 0, 0, 9.7f, 0, 0}, 1, 6, 1},
        {"0.949 is not second", {0, 10, 9.49f, 0, 0, 0, 0, 0}, 2, 0, 2},
        {"0.95 is second", {0, 20, 19, 0, 0, 0, 0, 0}, 2, 3, 2},
        {"the larger second, the later of equals", {0, 10, 9.6f, 9.8f, 9.8f, 0, 0, 0}, 2, 5, 2},
        {"M(tbh) chosen", {-3, -2, -1, 0, 1, 2, 3, 4}, 8, 0, 8},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ModelChoice choice = chooseModel(c.S);
        EXPECT_EQ(choice.chosen, c.chosen);
        EXPECT_EQ(choice.second, c.second);
        EXPECT_EQ(choice.MODSEL, c.MODSEL);
        EXPECT_EQ(choice.criteria[c.chosen - 1], 1.0f);
        float lowest = 1.0f;
        for (float s : choice.criteria) lowest = std::min(lowest, s);
        EXPECT_EQ(lowest, 0.0f);
    }
}

// All criteria equal: every model in turn is "at least the largest", so
// M(tbh) is chosen; the scaling divides 0 by 0 and leaves not-a-number for
// every other model, none of which can then be second.
TEST(ModelChoice, EqualCriteriaChooseTheLastModel) {
    const ModelChoice choice = chooseModel({3, 3, 3, 3, 3, 3, 3, 3});
    EXPECT_EQ(choice.chosen, 8);
    EXPECT_EQ(choice.second, 0);
    EXPECT_EQ(choice.MODSEL, 8);
    EXPECT_EQ(choice.criteria[7], 1.0f);
    for (int m = 0; m < 7; ++m) EXPECT_TRUE(std::isnan(choice.criteria[m])) << "model " << m + 1;
}

}  // namespace
}  // namespace ortolan
