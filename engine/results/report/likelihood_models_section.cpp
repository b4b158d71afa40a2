/*
 * Writes the section on models fitted by likelihood: ranked tables, intervals for N, model
 * averages, notes, parameters and one figure per likelihood. The two likelihoods are kept apart
 * throughout, because their AICc values are not comparable; ranked() picks out and sorts the
 * models of one of them, and the tables and figures that go by rank all call it, so their order
 * agrees. The rows are pointers into the models array of the document, which must outlive them.
 */
#include <algorithm>
#include <limits>
#include <vector>

#include "engine/results/figures/figures.h"
#include "engine/results/report/section.h"

namespace ortolan::report {
namespace {

struct Kind {
    const char* key;      // the document's "likelihood"
    const char* heading;  // as the captions name it
};

// The order here is the order of the ranked tables, the interval and average rows and the figures.
// A model whose "likelihood" matches neither key appears only in the tables of notes and
// parameters, which do not go through KINDS.
constexpr Kind KINDS[] = {{"full", "full likelihood (N in the likelihood)"},
                          {"conditional", "conditional likelihood (Huggins 1989)"}};

// A lower end of 120 with no upper end reads "120 to not found"; only a member that is no pair at
// all reads "not computed".
std::string intervalText(const Json& owner, std::string_view key) {
    const auto b = bounds(member(owner, key));
    if (!b) return "not computed";
    return formatNumber(b->lower, "not found") + " to " + formatNumber(b->upper, "not found");
}

// The figure draws whole intervals only, so one absent end is enough to leave the interval out.
std::optional<figures::Interval> interval(const Json& owner, std::string_view key) {
    const auto b = bounds(member(owner, key));
    if (!b || !b->lower || !b->upper) return std::nullopt;
    return figures::Interval{*b->lower, *b->upper};
}

// The models of one likelihood as the listing ranks them: by AICc (the
// weights fall as AICc rises), the models not ranked after them in the
// order asked for.
std::vector<const Json*> ranked(const Json::array_t& models, std::string_view kind) {
    std::vector<const Json*> rows;
    for (const Json& m : models) {
        if (text(m, "likelihood") == kind) rows.push_back(&m);
    }
    // A missing AICc counts as infinity and so sorts last, and the stable sort keeps such models
    // in document order. Models with 310.2, none and 305.7 come out as 305.7, 310.2, none.
    std::stable_sort(rows.begin(), rows.end(), [](const Json* a, const Json* b) {
        const double none = std::numeric_limits<double>::infinity();
        return number(*a, "aicc").value_or(none) < number(*b, "aicc").value_or(none);
    });
    return rows;
}

// Why a model has no N-hat, in the words of the listing's table.
std::string withoutEstimate(const Json& m) {
    const Json* converged = member(m, "converged");
    // Only an explicit false counts as not converged; a missing flag or one of another type gives
    // the more general wording.
    if (converged != nullptr && converged->is_boolean() && !converged->get<bool>()) return "not converged";
    return "no estimate";
}

void rankedTable(Section& section, const std::vector<const Json*>& rows, const Kind& kind) {
    Table table(std::string("Models of the ") + kind.heading + ", ranked by AICc",
                {"Rank", "Model", "K", "ln L", "AICc", "Delta AICc", "Akaike weight", "N-hat", "SE"},
                {false, false, true, true, true, true, true, true, true});
    int rank = 0;
    for (const Json* m : rows) {
        const auto nHat = number(*m, "n_hat");
        // The Akaike weight, not the AICc, decides whether a model is ranked. Rows without a
        // weight do not advance the counter, so the ranks shown have no gaps.
        const bool isRanked = number(*m, "weight").has_value();
        if (isRanked) ++rank;
        table.row({isRanked ? std::to_string(rank) : "not ranked", text(*m, "model"),
                   formatNumber(number(*m, "parameters"), ""), formatNumber(number(*m, "log_likelihood"), "none"),
                   formatNumber(number(*m, "aicc"), "none"), formatNumber(number(*m, "delta_aicc"), ""),
                   formatNumber(number(*m, "weight"), ""), formatNumber(nHat, withoutEstimate(*m)),
                   formatNumber(number(*m, "se"), "")},
                  !nHat                   ? "no-estimate"
                  : rank == 1 && isRanked ? "chosen"
                                          : "");
    }
    section.table(table);
}

// The intervals of the models with an N-hat, in the order of the tables.
void intervalsTable(Section& section, const Json::array_t& models) {
    Table table("95 percent intervals for N", {"Likelihood", "Model", "Log-normal (Chao 1987)", "Profile likelihood"},
                {false, false, true, true});
    for (const Kind& kind : KINDS) {
        const bool full = std::string_view(kind.key) == "full";
        for (const Json* m : ranked(models, kind.key)) {
            if (!number(*m, "n_hat")) continue;
            table.row({kind.key, text(*m, "model"), intervalText(*m, "lognormal_interval"),
                       full ? intervalText(*m, "profile_interval") : "not computed"});
        }
    }
    section.table(table);
}

void averagesTable(Section& section, const Json* averages, const Json::array_t& models) {
    Table table("Model-averaged N (Buckland et al. 1997), within each likelihood",
                {"Likelihood", "N-bar", "Unconditional SE", "Log-normal 95% interval"}, {false, true, true, true});
    for (const Kind& kind : KINDS) {
        // The models serve only to tell whether a likelihood was used. One without models gets no
        // row, while one with models but no average gets a row saying so.
        if (ranked(models, kind.key).empty()) continue;
        const Json* a = averages == nullptr ? nullptr : member(*averages, kind.key);
        const auto nBar = a == nullptr ? std::nullopt : number(*a, "n_hat");
        table.row({kind.key, formatNumber(nBar, "no model has an N-hat"), a ? formatNumber(number(*a, "se"), "") : "",
                   nBar ? intervalText(*a, "lognormal_interval") : ""},
                  nBar ? "" : "no-estimate");
    }
    section.table(table);
}

void notesTable(Section& section, const Json::array_t& models) {
    Table table("What the fits say", {"Model", "Note"}, {false, false});
    for (const Json& m : models) {
        // Models without a note get no row, and the rest stay in document order, unranked.
        if (const std::string note = text(m, "note"); !note.empty()) table.row({text(m, "model"), note});
    }
    section.table(table);
}

void parametersTable(Section& section, const Json::array_t& models) {
    Table table("Parameters on their natural scale (p(TERMS): coefficients on the logit scale)",
                {"Model", "Parameter", "Estimate", "SE"}, {false, false, true, true});
    for (const Json& m : models) {
        // One row for each parameter, with the model's name repeated on each; a model without
        // estimates adds nothing.
        for (const Json& e : elements(member(m, "estimates"))) {
            table.row({text(m, "model"), text(e, "name"), formatNumber(number(e, "estimate"), "none"),
                       formatNumber(number(e, "se"), "")});
        }
    }
    section.table(table);
}

std::vector<figures::ModelRow> figureRows(const std::vector<const Json*>& rows, const Json* average) {
    std::vector<figures::ModelRow> out;
    for (const Json* m : rows) {
        out.push_back({text(*m, "model"), number(*m, "n_hat"), interval(*m, "lognormal_interval"),
                       interval(*m, "profile_interval"), number(*m, "weight"), false});
    }
    // The average goes last, after the ranked models, and only if it has an N-hat. It has no
    // profile interval or weight to pass, and the final true sets it apart from the models.
    if (average != nullptr && number(*average, "n_hat")) {
        out.push_back({"model average", number(*average, "n_hat"), interval(*average, "lognormal_interval"),
                       std::nullopt, std::nullopt, true});
    }
    return out;
}

}  // namespace

void likelihoodModelsSection(Section& section) {
    // All four members are taken before anything is written, as the models and averages are used
    // by several of the tables and again by the figures.
    const std::vector<double> occasions = numbers(section.take("occasion_list"));
    const auto animals = number(section.take("animals"));
    const Json::array_t& models = elements(section.take("models"));
    const Json* averages = section.take("model_average");
    // Either value is enough for the note. The occasions are only counted, and a missing number of
    // animals reads "no".
    if (!occasions.empty() || animals) {
        section.note(std::to_string(occasions.size()) + " occasions, " + formatNumber(animals, "no") +
                     " animals caught on them (M(t+1), the n of AICc). AICc is compared within each likelihood only.");
    }
    for (const Kind& kind : KINDS) {
        const std::vector<const Json*> rows = ranked(models, kind.key);
        // A likelihood without models gets no table, not an empty one.
        if (!rows.empty()) rankedTable(section, rows, kind);
    }
    intervalsTable(section, models);
    averagesTable(section, averages, models);
    notesTable(section, models);
    parametersTable(section, models);

    // A second loop, so that the figures follow all the tables. Ranking again gives the same order
    // as in the tables, since the models have not changed.
    for (const Kind& kind : KINDS) {
        const std::vector<const Json*> rows = ranked(models, kind.key);
        if (rows.empty()) continue;
        const Json* average = averages == nullptr ? nullptr : member(*averages, kind.key);
        const std::vector<figures::ModelRow> figureData = figureRows(rows, average);
        section.figure("N-hat of each model of the " + std::string(kind.heading) +
                           " with its 95 percent intervals, in the order of AICc, and its Akaike weight (task " +
                           std::to_string(section.index()) + ")",
                       [&](const figures::FigureName& name) { return figures::modelIntervals(figureData, name); });
    }
}

}  // namespace ortolan::report
