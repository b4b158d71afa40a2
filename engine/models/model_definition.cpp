/*
 * Holds the named models as a constant table and gives the terms of a model their places in the
 * parameter vector. namedModel() and defaultModels() both copy rows through definitionOf(), so a
 * model found by name equals the one in the default list. layoutOf() works from a definition alone
 * and accepts ones that are not in the table.
 */
#include "engine/models/model_definition.h"

#include <array>
#include <string_view>

namespace ortolan {

namespace {

struct NamedModel {
    std::string_view name;
    LikelihoodKind kind;
    int32_t classes;
    bool time;
    bool behaviour;
};

// The row order is the order defaultModels() returns. The array size must change with the rows: a
// size larger than the list would add rows with an empty name.
constexpr std::array<NamedModel, 10> NAMED_MODELS = {{
    {"M0", LikelihoodKind::full, 1, false, false},
    {"Mt", LikelihoodKind::full, 1, true, false},
    {"Mb", LikelihoodKind::full, 1, false, true},
    {"Mh2", LikelihoodKind::full, 2, false, false},
    {"Mth2", LikelihoodKind::full, 2, true, false},
    {"Mbh2", LikelihoodKind::full, 2, false, true},
    {"M0c", LikelihoodKind::conditional, 1, false, false},
    {"Mtc", LikelihoodKind::conditional, 1, true, false},
    {"Mbc", LikelihoodKind::conditional, 1, false, true},
    {"Mtbc", LikelihoodKind::conditional, 1, true, true},
}};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        if (lower(a[k]) != lower(b[k])) return false;
    }
    return true;
}

// The covariates and the coefficients flag keep their defaults, so a named model has no
// covariates.
ModelDefinition definitionOf(const NamedModel& m) {
    ModelDefinition s;
    s.name = std::string(m.name);
    s.kind = m.kind;
    s.classes = m.classes;
    s.time = m.time;
    s.behaviour = m.behaviour;
    return s;
}

}  // namespace

ParameterLayout layoutOf(const ModelDefinition& definition, int32_t occasions) {
    ParameterLayout l;
    l.occasions = occasions;
    l.classes = definition.classes;
    // `next` is the first free place, and a term takes its place only when present. Mth2 on 5
    // occasions gets lnf0 at 0, alpha at 1 and 2, tau at 3 to 6 and rho at 7, so size is 8.
    int32_t next = 0;
    if (definition.kind == LikelihoodKind::full) l.lnf0 = next++;
    l.alpha = next;
    next += definition.classes;
    // The first occasion's effect is fixed at 0, which leaves one place fewer than there are
    // occasions.
    if (definition.time && occasions > 1) {
        l.tau = next;
        next += occasions - 1;
    }
    if (definition.behaviour) l.beta = next++;
    if (definition.classes > 1) l.rho = next++;
    l.covariates = static_cast<int32_t>(definition.covariates.size());
    if (l.covariates > 0) {
        l.gamma = next;
        next += l.covariates;
    }
    l.size = next;
    return l;
}

std::optional<ModelDefinition> namedModel(std::string_view name) {
    for (const NamedModel& m : NAMED_MODELS) {
        if (sameWord(m.name, name)) return definitionOf(m);
    }
    return std::nullopt;
}

std::vector<ModelDefinition> defaultModels() {
    std::vector<ModelDefinition> models;
    for (const NamedModel& m : NAMED_MODELS) models.push_back(definitionOf(m));
    return models;
}

}  // namespace ortolan
