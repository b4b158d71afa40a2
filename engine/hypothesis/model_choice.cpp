/*
 * Turns the probabilities of the seven tests into one raw score per model, and the scores into the
 * model to use. modelCriteria sums the columns of the coefficient table, and its result is what
 * chooseModel expects. chooseModel finds the extremes, rescales between them, looks for a close
 * runner-up and may put it in place of model 1. Neither keeps state between calls; they share only
 * the constant table.
 */
#include "engine/hypothesis/model_choice.h"

#include <cmath>

namespace ortolan {

namespace {

// 1 constant + 7 single terms + 3 x 3 products = 17 rows; the row arithmetic in modelCriteria
// depends on this order.
constexpr int32_t kTerms = 17;

// The discriminant coefficients, one row per term, one column per model:
// the constant; ln(p_k + 0.01) for k = 1..7; ln(p_r p4 + 0.01),
// ln(p_r p5 + 0.01) and ln(p_r p6 + 0.01) for r = 1..3.
constexpr float A[kTerms][MODEL_COUNT] = {
    {-8.09154f, -14.33446f, -25.69392f, -17.15981f, -31.90722f, -23.20432f, -26.11839f, -15.07368f},
    {2.44865f, 1.55835f, 2.41361f, 2.09104f, 4.85352f, 4.52842f, 4.58145f, 1.01685f},
    {0.01513f, 0.76894f, 0.34328f, -0.30063f, 4.19868f, 3.36253f, -1.18146f, -0.78482f},
    {5.60627f, 7.61750f, 4.45155f, 2.65005f, -3.83028f, -4.33794f, 3.81010f, 1.97090f},
    {2.31654f, 2.43157f, -1.90418f, 1.85727f, 4.11214f, 3.84041f, 0.07484f, 5.00658f},
    {0.39009f, 0.24251f, 2.57294f, 2.95937f, -0.37644f, -0.30277f, -0.73170f, -1.36695f},
    {1.59847f, 1.50362f, 5.40943f, 0.82379f, 3.29315f, 2.76447f, 4.77294f, 0.91642f},
    {-1.07536f, -0.75833f, -1.39342f, -0.92010f, -1.87794f, 0.47319f, -1.46921f, -0.87191f},
    {-0.95870f, -2.99247f, -0.29576f, 0.83512f, -1.39938f, -1.28509f, -1.44532f, -2.06608f},
    {-4.23372f, -5.76230f, -1.30645f, -3.97856f, -4.93318f, -4.85310f, -3.75607f, -7.44977f},
    {0.73672f, 2.16608f, 1.71422f, -0.11956f, 1.32575f, 2.28866f, 1.74703f, 2.68257f},
    {-0.90843f, -0.51321f, 0.06944f, -2.67855f, -2.69316f, -2.01668f, -1.73071f, 1.08225f},
    {1.54069f, 2.72345f, -4.56388f, -2.53049f, -5.55330f, -2.64194f, 0.53878f, 2.03048f},
    {-5.49376f, -6.30792f, -2.38615f, -2.14175f, 4.38634f, -0.03381f, -2.06993f, -5.17029f},
    {-3.30107f, -2.40404f, -5.13204f, -2.38473f, -3.79996f, -4.33330f, -4.76823f, -2.41632f},
    {-0.19891f, -1.42895f, -2.26381f, -0.48135f, 0.35309f, -2.42112f, -1.92578f, -0.09665f},
    {-2.04687f, -3.46579f, -4.06512f, -1.73548f, -4.64956f, -1.59132f, -3.89423f, -1.80314f},
};

constexpr float kLogOffset = 0.01f;  // keeps ln finite for a probability of 0
constexpr float kSecondThreshold = 0.95f;

}  // namespace

ModelCriteria modelCriteria(const TestProbabilities& p) {
    // The offset bounds each logarithm: a probability of 0 gives ln 0.01, about -4.6, and a
    // probability of 1 gives about 0.01.
    const auto ln = [](float x) { return std::log(x + kLogOffset); };
    const float p4 = p[3], p5 = p[4], p6 = p[5];
    ModelCriteria S{};
    for (int32_t m = 0; m < MODEL_COUNT; ++m) {
        float s = A[0][m];
        for (int32_t k = 1; k <= 7; ++k) s += A[k][m] * ln(p[k - 1]);
        for (int32_t r = 1; r <= 3; ++r) {
            const float pr = p[r - 1];
            // The products take rows 8..10 with p4, 11..13 with p5 and 14..16 with p6; r = 2, for
            // instance, uses rows 9, 12 and 15.
            s += A[7 + r][m] * ln(pr * p4);
            s += A[10 + r][m] * ln(pr * p5);
            s += A[13 + r][m] * ln(pr * p6);
        }
        S[m] = s;
    }
    return S;
}

ModelChoice chooseModel(const ModelCriteria& S) {
    ModelChoice c{};
    float smax = S[0], smin = S[0];
    c.chosen = 1;
    for (int32_t m = 2; m <= MODEL_COUNT; ++m) {
        // A value below the lowest so far cannot also reach the largest, so one branch is enough.
        // The >= lets a later equal win: eight equal scores choose model 8.
        if (S[m - 1] < smin) {
            smin = S[m - 1];
        } else if (S[m - 1] >= smax) {
            smax = S[m - 1];
            c.chosen = m;
        }
    }
    for (int32_t m = 1; m <= MODEL_COUNT; ++m) c.criteria[m - 1] = (S[m - 1] - smin) / (smax - smin);
    // Matters when all scores are equal: 0/0 has just filled the array with NaN, and this keeps
    // the chosen model at 1. The NaN values fail the comparison below, so no second model is
    // found.
    c.criteria[c.chosen - 1] = 1.0f;

    float threshold = kSecondThreshold;
    c.second = 0;
    for (int32_t m = 1; m <= MODEL_COUNT; ++m) {
        // Raising the threshold to each hit leaves the largest one. With scores from -4 to 6, a
        // score of 5.6 scales to 0.96 and qualifies, while 5 scales to 0.9 and does not.
        if (m != c.chosen && c.criteria[m - 1] >= threshold) {
            c.second = m;
            threshold = c.criteria[m - 1];
        }
    }
    c.MODSEL = c.chosen;
    // Only MODSEL changes; chosen and second stay as found for the listing. With model 1 chosen, a
    // second of 3 gives MODSEL 3, but a second of 6 leaves it at 1.
    if (c.chosen == 1 && c.second >= 2 && c.second <= 5) c.MODSEL = c.second;
    return c;
}

}  // namespace ortolan
