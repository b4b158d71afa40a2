/*
 * Renders the result of a model-selection task: a note if the procedure stopped, the statistics,
 * the tests, the criteria, the choice and a chart. The criteria are read once into a
 * figures::Criteria, which then feeds both the table and the chart. Values are read with
 * section.take(), which also keeps them out of the further values listed after the renderer. A
 * suggested estimator is left in the page context, where sections rendered later can find it.
 */
#include "engine/results/figures/figures.h"
#include "engine/results/report/section.h"

namespace ortolan::report {
namespace {

void testsTable(Section& section) {
    Table tests("Tests of the model-selection procedure",
                {"Test", "Null model", "Alternative", "Chi-square", "df", "Probability", "Performed"},
                {false, false, false, true, true, true, false});
    for (const Json& t : elements(section.take("tests"))) {
        const Json* performed = member(t, "performed");
        // Only an explicit false counts as not performed; a missing or non-boolean value reads as
        // done. With false and the reason "too few data" the cell says "no: too few data".
        const bool done = performed == nullptr || !performed->is_boolean() || performed->get<bool>();
        const std::string reason = text(t, "reason");
        tests.row({text(t, "test"), text(t, "null_model"), text(t, "alternative_model"),
                   formatNumber(number(t, "chi_square"), ""), formatNumber(number(t, "df"), ""),
                   formatNumber(number(t, "probability"), ""),
                   done             ? "yes"
                   : reason.empty() ? "no"
                                    : "no: " + reason},
                  done ? "" : "not-performed");
    }
    section.table(tests);
}

// The criteria in the document's order (that of the selection procedure),
// the best model marked.
figures::Criteria criteria(Section& section, const std::string& best) {
    const Json* values = section.take("criteria");
    figures::Criteria chart;
    if (values == nullptr || !values->is_object()) return chart;
    for (const auto& [name, value] : values->items()) {
        // An unreadable value is skipped before its index is used up, so chosen counts kept models
        // only. If the second of three values is unreadable and the third is best, chosen is 1,
        // not 2.
        if (const auto v = number(&value)) {
            if (name == best) chart.chosen = static_cast<int>(chart.models.size());
            chart.models.push_back(name);
            chart.values.push_back(*v);
        }
    }
    return chart;
}

}  // namespace

void modelSelectionSection(Section& section) {
    // The stop reason is taken only inside this branch; without a stop, a reason in the document
    // still appears among the further values.
    if (const Json* stopped = section.take("stopped");
        stopped != nullptr && stopped->is_boolean() && stopped->get<bool>()) {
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
    // The estimates that follow mark the estimator suggested here.
    if (!suggested.empty()) section.page().suggested = PageContext::Suggestion{suggested, section.index()};
    // A second model or a suggestion alone adds no row, and Section::table leaves out an empty
    // table.
    if (!best.empty() || !selected.empty()) {
        choice.row({best.empty() ? "none" : best, second.empty() ? "none" : second,
                    selected.empty() ? "none" : selected, suggested.empty() ? "none" : suggested});
    }
    section.table(choice);
    if (!chart.models.empty()) {
        // Capturing chart by reference works because Section::figure calls the function before it
        // returns.
        section.figure("Model-selection criteria, the best model marked",
                       [&](const figures::FigureName& name) { return figures::criteriaChart(chart, name); });
    }
}

}  // namespace ortolan::report
