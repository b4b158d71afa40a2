#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ortolan {

// The eight closed-population capture models, in the order of MODSEL:
// 1 M(o), 2 M(h), 3 M(b), 4 M(bh), 5 M(t), 6 M(th), 7 M(tb), 8 M(tbh).
inline constexpr int32_t MODEL_COUNT = 8;

// Their printed names, six characters each.
inline constexpr std::string_view MODEL_NAMES = " M(o)  M(h)  M(b)  M(bh) M(t)  M(th) M(tb)M(tbh)";

// The six-character name of model m, 1..8.
constexpr std::string_view modelName(int32_t m) { return MODEL_NAMES.substr(static_cast<size_t>(m - 1) * 6, 6); }

// p1..p7, the probabilities of the seven tests, at [0..6].
using TestProbabilities = std::array<float, 7>;
// One value per model, model m at [m - 1].
using ModelCriteria = std::array<float, MODEL_COUNT>;

// The criterion of each model: the linear discriminant function of the
// Monograph's model-selection procedure, in the
// logarithms ln(p_k + 0.01) of the seven test probabilities and
// ln(p_r p_s + 0.01) of the products of tests 1..3 with tests 4, 5 and 6.
// 32-bit reals; the seven single terms are added first, then for r = 1, 2, 3
// the three products of p_r.
ModelCriteria modelCriteria(const TestProbabilities& p);

struct ModelChoice {
    ModelCriteria criteria;  // scaled to 0 (the lowest) .. 1 (the chosen model)
    int32_t chosen;          // the model of the largest criterion; of equals the later
    int32_t second;          // the next best with a scaled criterion of 0.95 or more; 0 if none
    int32_t MODSEL;          // the model to use: `chosen`, or `second` in place of M(o)
};

// Chooses the model of the largest criterion (ties go to the later model),
// scales the criteria to 0..1 between the lowest and the largest, and looks
// for a second model within 0.05 of the chosen one (the largest such, the
// later of equals). When M(o) is chosen and M(h), M(b), M(bh) or M(t) comes
// second, that model is used instead: the simplest model is not preferred
// when a more general one fits as well. With all criteria equal the scaling
// divides by zero and every criterion but the chosen one is not a number.
ModelChoice chooseModel(const ModelCriteria& S);

}  // namespace ortolan
