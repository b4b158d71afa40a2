#include <algorithm>
#include <array>
#include <string_view>

#include "engine/results/figures/figures.h"
#include "engine/results/report/section.h"

namespace ortolan::report {
namespace {

// The eight capture models in the order of the selection procedure.
constexpr std::array<std::string_view, 8> MODELS = {"M(o)", "M(h)", "M(b)", "M(bh)", "M(t)", "M(th)", "M(tb)", "M(tbh)"};

// What each of the seven tests of the procedure compares.
std::string_view testSubject(std::string_view test) {
    constexpr std::array<std::string_view, 7> SUBJECTS = {
        "M(o) against M(h)",     "M(o) against M(b)",     "M(o) against M(t)",   "goodness of fit of M(h)",
        "goodness of fit of M(b)", "goodness of fit of M(t)", "M(h) against M(bh)",
    };
    if (test.size() == 1 && test[0] >= '1' && test[0] <= '7') return SUBJECTS[test[0] - '1'];
    return {};
}

}  // namespace

void modelSelectionSection(Section& section) {
    statisticsBlock(section, section.take("statistics"));

    Table tests("Tests of the model-selection procedure",
                {"Test", "Compares", "Chi-square", "df", "Probability", "Performed"}, {false, false, true, true, true, false});
    for (const Json& t : elements(section.take("tests"))) {
        const std::string id = text(t, "test");
        const Json* performed = member(t, "performed");
        const bool done = performed == nullptr || !performed->is_boolean() || performed->get<bool>();
        tests.row({id, std::string(testSubject(id)), formatNumber(number(t, "chi_square"), ""),
                   formatNumber(number(t, "df"), ""), formatNumber(number(t, "probability"), ""),
                   performed == nullptr ? "" : (done ? "yes" : "no")},
                  done ? "" : "not-performed");
    }
    section.table(tests);

    const Json* criteria = section.take("criteria");
    const std::string chosen = text(section.take("selected_model"));
    figures::Criteria chart;
    if (criteria != nullptr && criteria->is_object()) {
        // The document's object may come back in any order: take the eight
        // models in the procedure's order, then anything else it holds.
        std::vector<std::string> names(MODELS.begin(), MODELS.end());
        for (const auto& [name, value] : criteria->items()) {
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
        for (const std::string& name : names) {
            if (const auto v = number(*criteria, name)) {
                if (name == chosen) chart.chosen = static_cast<int>(chart.models.size());
                chart.models.push_back(name);
                chart.values.push_back(*v);
            }
        }
    }
    if (!chart.models.empty()) {
        Table table("Criteria of the eight models (the largest is chosen, scaled to 1)", {"Model", "Criterion", "Chosen"},
                    {false, true, false});
        for (std::size_t m = 0; m < chart.models.size(); ++m) {
            const bool isChosen = static_cast<int>(m) == chart.chosen;
            table.row({chart.models[m], formatNumber(chart.values[m]), isChosen ? "chosen" : ""}, isChosen ? "chosen" : "");
        }
        section.table(table);
    }
    if (!chosen.empty()) section.note("Selected model: " + chosen + ".");
    if (!chart.models.empty()) {
        section.figure("Model-selection criteria, the chosen model marked",
                       [&](const figures::FigureName& name) { return figures::criteriaChart(chart, name); });
    }
}

}  // namespace ortolan::report
