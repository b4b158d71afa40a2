/*
 * Renders the entry of a simulation: the structure of its population, summary tables described by
 * lists of Column, and a histogram of the replicate estimates for each model that has finite ones.
 * The point estimates serve three times, as a table, as the source of the averages marked in the
 * histograms and as the order of the models. Without a "replicates" object the section ends after
 * its tables.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/results/figures/figures.h"
#include "engine/results/report/section.h"

namespace ortolan::report {
namespace {

// A column of a summary table: its heading and the member it shows.
struct Column {
    const char* heading;
    const char* key;
    bool numeric = true;
};

// Looks up one cell per column by the column's key. When `total` is an object it becomes a last
// row, in which the "model" column reads "Total" instead of a member's value; a null `total` adds
// no row.
void summaryTable(Section& section, const std::string& caption, const Json* rows, std::initializer_list<Column> columns,
                  const Json* total) {
    std::vector<std::string> headings;
    std::vector<bool> numeric;
    for (const Column& c : columns) {
        headings.push_back(c.heading);
        numeric.push_back(c.numeric);
    }
    Table table(caption, headings, numeric);
    for (const Json& row : elements(rows)) {
        std::vector<std::string> cells;
        for (const Column& c : columns) cells.push_back(text(row, c.key));
        table.row(cells);
    }
    if (total != nullptr && total->is_object()) {
        std::vector<std::string> cells;
        // The keys are C strings: without the string_view, == would compare addresses and not the
        // characters.
        for (const Column& c : columns) cells.push_back(std::string_view(c.key) == "model" ? "Total" : text(*total, c.key));
        table.row(cells, "total");
    }
    section.table(table);
}

// The average of each model's estimates as the results table gives it.
std::map<std::string, double> averages(const Json* pointEstimates) {
    std::map<std::string, double> out;
    for (const Json& row : elements(pointEstimates)) {
        // A model needs both a mean and a count of estimates above 0 to enter the map; a missing
        // count is taken as 0. A model left out gets a histogram without an average set.
        if (const auto mean = number(row, "mean"); mean && number(row, "estimates").value_or(0) > 0) {
            out[text(row, "model")] = *mean;
        }
    }
    return out;
}

}  // namespace

void simulationSection(Section& section) {
    if (const Json* structure = section.take("structure")) {
        // The predicate is false for each key, so valuesTable lists all members of the structure.
        valuesTable(section, "Structure of the simulated population", *structure, [](const std::string&) { return false; });
    }
    // Read through member because the key is marked already. Without a population in it trueN
    // stays empty, and the histograms are drawn with no true value set.
    const Json* structure = member(section.task(), "structure");
    const auto trueN = structure == nullptr ? std::nullopt : number(*structure, "population");

    const Json* pointEstimates = section.take("point_estimates");
    summaryTable(section, "Point estimates", pointEstimates,
                 {{"Model", "model", false}, {"Times selected", "selected"}, {"Percent selected", "percent_selected"},
                  {"Failures", "failures"}, {"Estimates", "estimates"}, {"Average estimate", "mean"},
                  {"Standard deviation", "sd"}, {"Lower confidence bound", "lower"}, {"Upper confidence bound", "upper"}},
                 section.take("point_total"));
    summaryTable(section, "Interval estimate lengths", section.take("interval_lengths"),
                 {{"Model", "model", false}, {"Coverage", "covered"}, {"Percent coverage", "percent_covered"},
                  {"Failures", "failures"}, {"Intervals", "intervals"}, {"Average length", "mean"},
                  {"Standard deviation", "sd"}, {"Lower confidence bound", "lower"}, {"Upper confidence bound", "upper"}},
                 section.take("coverage_total"));
    const Json* sizes = section.take("test_sizes");
    if (sizes != nullptr && sizes->is_array()) {
        summaryTable(section, "Test sizes: the share of replicates that rejected at each level", sizes,
                     {{"Test", "test", false}, {"Null model", "null_model", false}, {"Alternative", "alternative_model", false},
                      {"0.01", "at_0.01"}, {"0.05", "at_0.05"}, {"0.10", "at_0.10"}},
                     nullptr);
    }

    const Json* replicates = section.take("replicates");
    if (replicates == nullptr || !replicates->is_object()) return;
    const std::vector<double> nHat = numbers(member(*replicates, "n_hat"));
    const auto& models = elements(member(*replicates, "model"));
    const auto run = number(*replicates, "run");
    const std::map<std::string, double> average = averages(pointEstimates);

    // One histogram per model that gave estimates; a replicate without an
    // estimate (null) is left out.
    std::map<std::string, std::vector<double>> byModel;
    std::vector<std::string> order;  // the results table's order, then any other
    for (const Json& row : elements(pointEstimates)) order.push_back(text(row, "model"));
    // Entry r of both arrays belongs to the same replicate, so an entry that is not finite is
    // skipped in place; removing it beforehand would shift the later estimates to the wrong
    // models. An estimate beyond the end of the model array is filed under an empty name, and its
    // caption then has no "under".
    for (std::size_t r = 0; r < nHat.size(); ++r) {
        if (!std::isfinite(nHat[r])) continue;
        const std::string model = r < models.size() ? text(&models[r]) : std::string();
        // A model that the point estimates don't name is appended at its first finite estimate, so
        // its figure comes after those of the table.
        if (std::find(order.begin(), order.end(), model) == order.end()) order.push_back(model);
        byModel[model].push_back(nHat[r]);
    }
    for (const std::string& model : order) {
        const auto found = byModel.find(model);
        if (found == byModel.end()) continue;
        const std::vector<double>& values = found->second;
        figures::Histogram histogram;
        histogram.values = values;
        histogram.trueValue = trueN;
        // The average of the results table, over every replicate run.
        if (const auto mean = average.find(model); mean != average.end()) histogram.average = mean->second;
        const std::string of = model.empty() ? "" : " under " + model;
        // When more replicates were run than the array holds, the caption says so. With 200
        // entries, 150 of them for this model, a run of 1000 gives "150 of the first 200
        // replicates" and a run of 200 gives "150 replicates"; a missing run count also gives the
        // short form.
        const std::string count = run && *run > static_cast<double>(nHat.size())
                                      ? std::to_string(values.size()) + " of the first " + std::to_string(nHat.size()) +
                                            " replicates"
                                      : std::to_string(values.size()) + " replicates";
        // The lambda may capture the loop's locals by reference, since figure calls it before
        // returning and does not keep it.
        section.figure("Replicate estimates" + of + " (" + count + "), the true N and their average marked",
                       [&](const figures::FigureName& name) { return figures::replicateHistogram(histogram, name); });
    }
}

}  // namespace ortolan::report
