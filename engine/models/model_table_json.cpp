/*
 * Turns a finished model table into ordered JSON without computing any statistics.
 * modelTableJson() passes each row to model() and each kind's average to average(), and both send
 * their optional numbers through value(), so absent results come out as null while their keys
 * stay. The ordered type keeps the keys as written here.
 */
#include "engine/models/model_table_json.h"

#include <cmath>
#include <optional>
#include <string>

namespace ortolan {

namespace {

using json = nlohmann::ordered_json;

// The finiteness test is compiled for floating-point types only. JSON has no form for NaN or
// infinity, so either becomes null, as an empty optional does.
template <class T>
json value(const std::optional<T>& v) {
    if (!v) return nullptr;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(*v)) return nullptr;
    }
    return *v;
}

// One missing end keeps the pair, as in [12.5, null]; only when both are missing is the whole
// interval null.
json interval(const ValueInterval& i) {
    if (!i.lower && !i.upper) return nullptr;
    return json::array({value(i.lower), value(i.upper)});
}

json note(const std::vector<std::string>& notes) {
    if (notes.empty()) return nullptr;
    std::string text;
    // The separator depends on the text so far, so the first note gets no leading space.
    for (const std::string& n : notes) text += (text.empty() ? "" : " ") + n;
    return text;
}

json model(const ModelFit& m) {
    json estimates = json::array();
    for (const ParameterEstimate& p : m.estimates) {
        estimates.push_back({{"name", p.name}, {"estimate", value(p.estimate)}, {"se", value(p.se)}});
    }
    const bool full = m.definition.kind == LikelihoodKind::full;
    // "converged" is false for one state only: a fit on a boundary or with a singular information
    // matrix is reported as converged even when its n_hat is null.
    return {
        {"model", m.definition.name},
        {"likelihood", full ? "full" : "conditional"},
        {"parameters", m.parameters},
        {"log_likelihood", value(m.logLikelihood)},
        {"aicc", value(m.aicc)},
        {"delta_aicc", value(m.deltaAicc)},
        {"weight", value(m.weight)},
        {"n_hat", value(m.nhat)},
        {"se", value(m.se)},
        {"lognormal_interval", interval(m.lognormal)},
        {"profile_interval", full ? interval(m.profile) : json(nullptr)},
        {"converged", m.state != FitState::notConverged},
        {"note", note(m.notes)},
        {"estimates", estimates},
    };
}

json average(const ModelAverage& a) {
    return {{"n_hat", value(a.nhat)}, {"se", value(a.se)}, {"lognormal_interval", interval(a.lognormal)}};
}

}  // namespace

json modelTableJson(const ModelTable& table) {
    json models = json::array();
    for (const ModelFit& m : table.models) models.push_back(model(m));
    return {{"models", models},
            {"model_average", {{"full", average(table.full)}, {"conditional", average(table.conditional)}}}};
}

}  // namespace ortolan
