/*
 * Shows the summary statistics by occasion, once per page, as a table and up to two figures. The
 * page's record of statistics already shown is shared by the sections, so the outcome depends on
 * their order: the first task with a given set displays it and later ones link back to that task.
 */
#include <algorithm>

#include "engine/results/figures/figures.h"
#include "engine/results/report/section.h"

namespace ortolan::report {
namespace {

// The arrays may differ in length, so a position past the end gives a blank cell, which is not the
// same as a count of 0.
std::string cell(const std::vector<double>& values, std::size_t j) {
    return j < values.size() ? formatNumber(values[j]) : std::string();
}

}  // namespace

void statisticsBlock(Section& section, const Json* statistics) {
    if (statistics == nullptr || !statistics->is_object()) return;
    // The same statistics again (model selection on the occasions read)
    // are not tabled and drawn a second time: the section says where they are.
    const std::string key = statistics->dump();
    // emplace does not replace an existing entry, so on a repeat "shown" still holds the earlier
    // task's index, which the link needs. The key is the full dumped text, so any difference in
    // the values makes the statistics new.
    const auto [shown, first] = section.page().statisticsShown.emplace(key, section.index());
    if (!first) {
        const std::string task = std::to_string(shown->second);
        section.noteHtml("The summary statistics by occasion are those of <a href=\"#task-" + task + "\">task " + task +
                         "</a>, where they are tabled and drawn.");
        return;
    }
    // The initialiser is positional: n, u, M, which is not the order of the table's columns.
    figures::OccasionCounts counts{numbers(member(*statistics, "n")), numbers(member(*statistics, "u")),
                                   numbers(member(*statistics, "M"))};
    const std::vector<double> f = numbers(member(*statistics, "f"));
    const std::vector<double> occasions = numbers(member(*statistics, "occasion_list"));
    // The longest array sets the number of rows, so no entry is cut off: with five values of n and
    // six of M, the sixth row shows M and a blank n.
    const std::size_t rows = std::max({counts.n.size(), counts.u.size(), counts.M.size(), f.size()});
    if (rows == 0) return;

    Table table("Summary statistics by occasion j",
                {"j", "Occasion", "n(j) caught on j", "u(j) caught for the first time on j", "M(j) marked before j",
                 "f(j) caught j times"},
                {true, true, true, true, true, true});
    for (std::size_t j = 0; j < rows; ++j) {
        table.row({std::to_string(j + 1), cell(occasions, j), cell(counts.n, j), cell(counts.u, j), cell(counts.M, j),
                   cell(f, j)});
    }
    section.table(table);

    section.figure("Animals caught, caught for the first time and marked, by occasion",
                   [&](const figures::FigureName& name) { return figures::occasionLines(counts, name); });
    // The frequencies are optional, and without them only the figure by occasion is placed.
    if (!f.empty()) {
        section.figure("Capture frequencies f(k): animals caught exactly k times",
                       [&](const figures::FigureName& name) { return figures::captureFrequencies(f, name); });
    }
}

}  // namespace ortolan::report
