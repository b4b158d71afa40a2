#include <algorithm>
#include <array>
#include <string_view>

#include "engine/results/figures/figures.h"
#include "engine/results/report/section.h"

namespace ortolan::report {
namespace {

// The eight capture models in the order of the selection procedure.
constexpr std::array<std::string_view, 8> MODELS = {"M(o)", "M(h)", "M(b)", "M(bh)", "M(t)", "M(th)", "M(tb)", "M(tbh)"};

void testsTable(Section& section) {
    Table tests("Tests of the model-selection procedure",
                {"Test", "Null model", "Alternative", "Chi-square", "df", "Probability", "Performed"},
                {false, false, false, true, true, true, false});
    for (const Json& t : elements(section.take("tests"))) {
        const Json* performed = member(t, "performed");
        const bool done = performed == nullptr || !performed->is_boolean() || performed->get<bool>();
        const std::string reason = text(t, "reason");
        tests.row({text(t, "test"), text(t, "null_model"), text(t, "alternative_model"),
                   formatNumber(number(t, "chi_square"), ""), formatNumber(number(t, "df"), ""),
                   formatNumber(number(t, "probability"), ""), done ? "yes" : reason.empty() ? "no" : "no: " + reason},
                  done ? "" : "not-performed");
    }
    section.table(tests);
}

// The criteria in the procedure's order, then anything else the document
// holds, the selected model marked.
figures::Criteria criteria(Section& section, const std::string& chosen) {
    const Json* values = section.take("criteria");
    figures::Criteria chart;
    if (values == nullptr || !values->is_object()) return chart;
    std::vector<std::string> names(MODELS.begin(), MODELS.end());
    for (const auto& [name, value] : values->items()) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    for (const std::string& name : names) {
        if (const auto v = number(*values, name)) {
            if (name == chosen) chart.chosen = static_cast<int>(chart.models.size());
            chart.models.push_back(name);
            chart.values.push_back(*v);
        }
    }
    return chart;
}

}  // namespace

void modelSelectionSection(Section& section) {
    if (const Json* stopped = section.take("stopped"); stopped != nullptr && stopped->is_boolean() && stopped->get<bool>()) {
        const std::string reason = text(section.take("stop_reason"));
        section.note("The procedure stopped" + (reason.empty() ? std::string(".") : ": " + reason + "."));
    }
    statisticsBlock(section, section.take("statistics"));
    testsTable(section);

    const std::string best = text(section.take("best_model"));
    const std::string selected = text(section.take("selected_model"));
    const figures::Criteria chart = criteria(section, best);
    if (!chart.models.empty()) {
        Table table("Criteria of the eight models (scaled so that the best is 1)", {"Model", "Criterion", ""},
                    {false, true, false});
        for (std::size_t m = 0; m < chart.models.size(); ++m) {
            const bool isBest = static_cast<int>(m) == chart.chosen;
            table.row({chart.models[m], formatNumber(chart.values[m]), isBest ? "best" : ""}, isBest ? "chosen" : "");
        }
        section.table(table);
    }
    Table choice("The choice", {"Best model", "Second model", "Selected model", "Suggested estimator"},
                 {false, false, false, false});
    const std::string second = text(section.take("second_model"));
    const std::string suggested = text(section.take("suggested_estimator"));
    if (!best.empty() || !selected.empty()) {
        choice.row({best.empty() ? "none" : best, second.empty() ? "none" : second, selected.empty() ? "none" : selected,
                    suggested.empty() ? "none" : suggested});
    }
    section.table(choice);
    if (!chart.models.empty()) {
        section.figure("Model-selection criteria, the best model marked",
                       [&](const figures::FigureName& name) { return figures::criteriaChart(chart, name); });
    }
}

}  // namespace ortolan::report
