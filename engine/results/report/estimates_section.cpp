/*
 * Writes the population estimates of a task: a main table with one row per estimator, a table of
 * leftover values, the details of each method, a figure of all intervals and a likelihood profile
 * where there is one. estimatesBlock does this in three passes over the same array, so the output
 * comes grouped by kind and not by estimator. The small helpers above it turn one estimate into
 * cell text or figure data, and treat missing fields as absent. An estimator suggested by a model
 * selection is marked in both the table and the figure.
 */
#include <set>

#include "engine/results/figures/figures.h"
#include "engine/results/report/section.h"

namespace ortolan::report {
namespace {

// The members of an estimate that the table and the figures show.
const std::set<std::string, std::less<>> SHOWN = {
    "code",          "model", "estimator",          "n_hat",  "se", "lognormal_interval", "profile_interval",
    "profile_curve", "notes", "interval_handed_on", "details"};

// When the member is no pair but holds a plain value, such as a text, that value is shown in place
// of the interval. A missing or null member reads "not computed", and a pair with one end absent
// shows "not found" on that side.
std::string intervalText(const Json& estimate, std::string_view key) {
    const Json* value = member(estimate, key);
    const auto b = bounds(value);
    if (!b) return value != nullptr && !value->is_null() ? text(value) : "not computed";
    return formatNumber(b->lower, "not found") + " to " + formatNumber(b->upper, "not found");
}

// Stricter than intervalText: a bar needs both ends, so an interval with one end is shown in the
// table but not handed to the figure.
std::optional<figures::Interval> interval(const Json& estimate, std::string_view key) {
    const auto b = bounds(member(estimate, key));
    if (!b || !b->lower || !b->upper) return std::nullopt;
    return figures::Interval{*b->lower, *b->upper};
}

// The estimator's display name ("Darroch M(t)"), or its code and model in a
// document that has none.
std::string estimatorName(const Json& estimate) {
    if (const std::string name = text(estimate, "estimator"); !name.empty()) return name;
    const std::string code = text(estimate, "code"), model = text(estimate, "model");
    // With both present the result is the code, a space and the model; with one it is that one
    // alone, without a stray space.
    return code.empty() ? model : model.empty() ? code : code + " " + model;
}

std::string notes(const Json& estimate) {
    std::string out;
    for (const Json& note : elements(member(estimate, "notes"))) {
        if (!out.empty()) out += " ";
        out += text(&note);
    }
    return out;
}

// The support curve of a likelihood estimator (and of M(tb)), points
// {"N": ..., "support": the support above its minimum}.
std::optional<figures::Profile> profile(const Json& estimate) {
    const auto nHat = number(estimate, "n_hat");
    // The curve is drawn around the estimate, so without N-hat there is no profile, whatever
    // points the document holds.
    if (!nHat) return std::nullopt;
    figures::Profile p;
    for (const Json& point : elements(member(estimate, "profile_curve"))) {
        const auto n = number(point, "N"), support = number(point, "support");
        // Only complete points are kept, so n and support stay the same length; fewer than two of
        // them make no line.
        if (n && support) {
            p.n.push_back(*n);
            p.support.push_back(*support);
        }
    }
    if (p.n.size() < 2) return std::nullopt;
    p.nHat = *nHat;
    // Each end is passed on as it is, so an interval with one end still marks that end, unlike in
    // interval().
    if (const auto b = bounds(member(estimate, "profile_interval"))) {
        p.lower = b->lower;
        p.upper = b->upper;
    }
    return p;
}

// The names of M(tb)'s parameters in the order of its tables: p(01) ..
// p(t), theta, N-hat, as its listing names them.
std::vector<std::string> mtbParameterNames(std::size_t count) {
    std::vector<std::string> names;
    // For a count of 7 this gives p(01) to p(05), then Theta and N-hat. Writing i + 2 <= count,
    // not i <= count - 2, matters because count is unsigned: for 0 or 1 the subtraction would wrap
    // to a huge number.
    for (std::size_t i = 1; i + 2 <= count; ++i) names.push_back((i < 10 ? "p(0" : "p(") + std::to_string(i) + ")");
    if (count >= 2) names.push_back("Theta");
    if (count >= 1) names.push_back("N\u0302");
    return names;
}

// The parts of M(tb)'s details that read as the listing's tables: the
// parameters and their correlations by name, the expected values by
// occasion. The rest goes to the general table.
void mtbDetails(Section& section, const Json& details, const std::string& of) {
    const auto& parameters = elements(member(details, "parameters"));
    // Names go to parameters by position alone. The list has exactly as many names as there are
    // parameters, so names[k] below is always in range, but a change in the order of the
    // document's array would mislabel the rows.
    const std::vector<std::string> names = mtbParameterNames(parameters.size());
    Table table("Parameters of " + of + " (p(i) first capture on occasion i, theta recapture over first capture)",
                {"Parameter", "Estimate", "SE", "Coefficient of variation", "Lower 95%", "Upper 95%"},
                {false, true, true, true, true, true});
    for (std::size_t k = 0; k < parameters.size(); ++k) {
        const Json& p = parameters[k];
        table.headedRow(names[k], {formatNumber(number(p, "estimate"), ""), formatNumber(number(p, "se"), ""),
                                   formatNumber(number(p, "cv"), ""), formatNumber(number(p, "lower"), ""),
                                   formatNumber(number(p, "upper"), "")});
    }
    section.table(table);
    if (const Json* correlations = member(details, "correlations");
        correlations != nullptr && correlations->is_array()) {
        section.table(matrixTable("Sampling correlations of the parameters of " + of, *correlations, names));
    }
    Table expected("Expected values of " + of + " by occasion i",
                   {"i", "p(i) first capture", "c(i) recapture", "Expected u(i)", "Expected m(i)", "Expected M(i)"},
                   {true, true, true, true, true, true});
    // The occasion number is the row's position counted from 1; it is not read from the document.
    int i = 0;
    for (const Json& row : elements(member(details, "expected"))) {
        expected.row({std::to_string(++i), formatNumber(number(row, "p"), ""), formatNumber(number(row, "c"), ""),
                      formatNumber(number(row, "Eu"), ""), formatNumber(number(row, "Em"), ""),
                      formatNumber(number(row, "EM"), "")});
    }
    section.table(expected);
    // Holds back the three members written above, so that the general table does not repeat them.
    valuesTable(
        section, "Further values of " + of, details,
        [](const std::string& key) { return key == "parameters" || key == "correlations" || key == "expected"; },
        of + ":");
}

}  // namespace

void populationEstimateSection(Section& section) {
    statisticsBlock(section, section.take("statistics"));
    estimatesBlock(section, elements(section.take("estimates")));
}

void estimatesBlock(Section& section, const Json::array_t& estimates) {
    // The animals caught on the task's occasions: N can be no smaller.
    const auto caught = number(section.take("animals"));
    const auto& suggestion = section.page().suggested;
    // The suggestion is tested first, so it is not dereferenced when there is none. The match is
    // by code, not by display name.
    const auto isSuggested = [&](const Json& e) { return suggestion && text(e, "code") == suggestion->code; };
    const std::string suggestedBy =
        suggestion ? "suggested by the model selection of task " + std::to_string(suggestion->task) : "";

    Table table("Population estimates" + (caught ? " (" + formatNumber(*caught) + " animals caught)" : std::string()),
                {"Estimator", "Model", "N\u0302", "SE", "Log-normal 95% interval", "Profile likelihood 95% interval",
                 "Interval handed on", "Notes"},
                {false, false, true, true, true, true, false, false});
    Table extras("Further values of the estimators", {"Estimator", "Quantity", "Value"}, {false, false, true});
    figures::EstimatesFigure figure;
    figure.animalsCaught = caught;
    for (const Json& e : estimates) {
        const auto nHat = number(e, "n_hat");
        const bool suggested = isSuggested(e);
        // A missing N-hat decides the row's class before the suggestion does: a suggested
        // estimator without an estimate is classed "no-estimate", though its name still carries
        // the suggestion.
        table.row({estimatorName(e) + (suggested ? " (" + suggestedBy + ")" : ""), text(e, "model"),
                   formatNumber(nHat, "no estimate"), formatNumber(number(e, "se"), ""),
                   intervalText(e, "lognormal_interval"), intervalText(e, "profile_interval"),
                   text(e, "interval_handed_on"), notes(e)},
                  !nHat       ? "no-estimate"
                  : suggested ? "suggested"
                              : "");
        // Estimators without an N-hat are added too, so the figure's rows match the table's one
        // for one.
        figure.rows.push_back(
            {estimatorName(e), nHat, interval(e, "lognormal_interval"), interval(e, "profile_interval"), suggested});
        // An element that is no object already has its rows above, made of absent values, but it
        // has no members to list.
        if (!e.is_object()) continue;
        for (const auto& [key, value] : e.items()) {
            // Only single values fit a cell, so arrays and objects are passed over. A member given
            // its own column above must also be added to SHOWN, or it turns up here a second time.
            if (SHOWN.count(key) == 0 && (value.is_primitive()))
                extras.row({estimatorName(e), label(key), text(&value)});
        }
    }
    section.table(table);
    section.table(extras);
    // What each estimator's own method adds: its fit, its orders or models.
    for (const Json& e : estimates) {
        const Json* details = member(e, "details");
        if (details == nullptr || !details->is_object()) continue;
        // The named tables need the parameters array; an "mtb-" estimate without that member falls
        // back to the general table.
        if (text(e, "code") == "mtb-" && member(*details, "parameters") != nullptr) {
            mtbDetails(section, *details, estimatorName(e));
        } else {
            // The predicate holds nothing back, since no detail of these estimators has been shown
            // yet.
            valuesTable(
                section, "Details of " + estimatorName(e), *details, [](const std::string&) { return false; },
                estimatorName(e) + ":");
        }
    }

    if (!figure.rows.empty()) {
        // The caption mentions the caught animals and the star only when they apply: a suggestion
        // whose code matches none of these estimates is left out of it.
        section.figure("Estimates with their 95 percent intervals on a common N axis" +
                           std::string(caught ? ", the animals caught marked" : "") +
                           (suggestion && std::any_of(estimates.begin(), estimates.end(), isSuggested)
                                ? ", the estimator " + suggestedBy + " starred"
                                : ""),
                       [&](const figures::FigureName& name) { return figures::estimateIntervals(figure, name); });
    }
    for (const Json& e : estimates) {
        // The lambda refers to p, which lives for one turn of the loop, so the figure has to be
        // drawn before the next estimate is taken.
        if (const auto p = profile(e)) {
            section.figure("Likelihood profile of " + estimatorName(e) + " in task " + std::to_string(section.index()) +
                               ": support minus its minimum against N",
                           [&](const figures::FigureName& name) { return figures::profileCurve(*p, name); });
        }
    }
}

}  // namespace ortolan::report
