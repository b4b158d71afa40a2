#include <set>

#include "engine/results/figures/figures.h"
#include "engine/results/report/section.h"

namespace ortolan::report {
namespace {

// The members of an estimate that the table and the figures show.
const std::set<std::string, std::less<>> SHOWN = {"code", "model", "estimator", "n_hat", "se", "lognormal_interval",
                                                  "profile_interval", "profile_curve", "notes", "interval_handed_on", "details"};

std::string intervalText(const Json& estimate, std::string_view key) {
    const Json* value = member(estimate, key);
    const auto b = bounds(value);
    if (!b) return value != nullptr && !value->is_null() ? text(value) : "not computed";
    return formatNumber(b->lower, "not found") + " to " + formatNumber(b->upper, "not found");
}

std::optional<figures::Interval> interval(const Json& estimate, std::string_view key) {
    const auto b = bounds(member(estimate, key));
    if (!b || !b->lower || !b->upper) return std::nullopt;
    return figures::Interval{*b->lower, *b->upper};
}

// The estimator's display name ("Darroch M(t)"), or its code and model in a
// document that has none.
std::string label(const Json& estimate) {
    if (const std::string name = text(estimate, "estimator"); !name.empty()) return name;
    const std::string code = text(estimate, "code"), model = text(estimate, "model");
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

// The support curve of a likelihood estimator, points {"N": ..., "support":
// the support above its minimum}.
std::optional<figures::Profile> profile(const Json& estimate) {
    const auto nHat = number(estimate, "n_hat");
    if (!nHat) return std::nullopt;
    figures::Profile p;
    for (const Json& point : elements(member(estimate, "profile_curve"))) {
        const auto n = number(point, "N"), support = number(point, "support");
        if (n && support) {
            p.n.push_back(*n);
            p.support.push_back(*support);
        }
    }
    if (p.n.size() < 2) return std::nullopt;
    p.nHat = *nHat;
    if (const auto b = bounds(member(estimate, "profile_interval"))) {
        p.lower = b->lower;
        p.upper = b->upper;
    }
    return p;
}

}  // namespace

void populationEstimateSection(Section& section) {
    statisticsBlock(section, section.take("statistics"));
    estimatesBlock(section, elements(section.take("estimates")));
}

void estimatesBlock(Section& section, const Json::array_t& estimates) {

    Table table("Population estimates",
                {"Estimator", "Code", "Model", "N-hat", "SE", "Log-normal 95% interval", "Profile likelihood interval",
                 "Interval handed on", "Notes"},
                {false, false, false, true, true, true, true, false, false});
    Table extras("Further values of the estimators", {"Estimator", "Name", "Value"}, {false, false, true});
    std::vector<figures::EstimateRow> rows;
    for (const Json& e : estimates) {
        const auto nHat = number(e, "n_hat");
        table.row({label(e), text(e, "code"), text(e, "model"), formatNumber(nHat, "no estimate"), formatNumber(number(e, "se"), ""),
                   intervalText(e, "lognormal_interval"), intervalText(e, "profile_interval"),
                   text(e, "interval_handed_on"), notes(e)},
                  nHat ? "" : "no-estimate");
        rows.push_back({label(e), nHat, interval(e, "lognormal_interval"), interval(e, "profile_interval")});
        if (!e.is_object()) continue;
        for (const auto& [key, value] : e.items()) {
            if (SHOWN.count(key) == 0 && (value.is_primitive())) extras.row({label(e), key, text(&value)});
        }
    }
    section.table(table);
    section.table(extras);
    // What each estimator's own method adds: its fit, its orders or models.
    for (const Json& e : estimates) {
        if (const Json* details = member(e, "details"); details != nullptr && details->is_object()) {
            valuesTable(section, "Details of " + label(e), *details, [](const std::string&) { return false; },
                        label(e) + ":");
        }
    }

    if (!rows.empty()) {
        section.figure("Estimates with their 95 percent intervals on a common N axis",
                       [&](const figures::FigureName& name) { return figures::estimateIntervals(rows, name); });
    }
    for (const Json& e : estimates) {
        if (const auto p = profile(e)) {
            section.figure("Likelihood profile of " + label(e) + " in task " + std::to_string(section.index()) +
                               ": support minus its minimum against N",
                           [&](const figures::FigureName& name) { return figures::profileCurve(*p, name); });
        }
    }
}

}  // namespace ortolan::report
