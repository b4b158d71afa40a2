/*
 * Sets the estimators of a simulation task against the population they were run on, in tables,
 * flagged sentences and figures. simulationSection drives the work: it finds the true N in the
 * task's structure, compares the estimators with it, prints the stored summaries and ends with
 * histograms of the replicates' estimates. Results from different members of the task are joined
 * by the text of their "model" member, so a model must be spelt alike in all of them, while the
 * arrays inside "replicates" are matched by position. Members fetched with section.take count as
 * shown; those read with member do not.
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
    // Handed to the Table beside the heading; columns of words set it to false.
    bool numeric = true;
};

// Builds a table whose columns, and their order, are chosen by the caller. A total is read through
// the same keys as the rows, so it has to use the same member names; a null total, or one that is
// not an object, adds no last row.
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
        // A model no replicate was estimated under: its estimator did not run.
        if (number(row, "selected").value_or(1) == 0 && number(row, "estimates").value_or(1) == 0) continue;
        // The row is dropped only when both counts are zero, so a model with 0 of 20 intervals
        // covered stays as a real result. A missing count is taken as 1, which keeps the rows of
        // tables that have no such members, such as the test sizes.
        if (number(row, "intervals").value_or(1) == 0 && number(row, "covered").value_or(1) == 0) continue;
        std::vector<std::string> cells;
        for (const Column& c : columns) cells.push_back(text(row, c.key));
        table.row(cells);
    }
    if (total != nullptr && total->is_object()) {
        // The total belongs to no single model, so its "model" cell is filled here and not looked
        // up.
        std::vector<std::string> cells;
        for (const Column& c : columns)
            cells.push_back(std::string_view(c.key) == "model" ? "Total" : text(*total, c.key));
        table.row(cells, "total");
    }
    section.table(table);
}

// The average of each model's estimates as the results table gives it.
std::map<std::string, double> averages(const Json* pointEstimates) {
    std::map<std::string, double> out;
    for (const Json& row : elements(pointEstimates)) {
        // A model without estimates gets no entry, so its absence from the map tells the caller
        // that there is no average to mark.
        if (const auto mean = number(row, "mean"); mean && number(row, "estimates").value_or(0) > 0) {
            out[text(row, "model")] = *mean;
        }
    }
    return out;
}

// Below this coverage the intervals are said to fall far short of 95%.
constexpr double FAR_BELOW_NOMINAL = 90.0;

// A running sum and its count, divided only when the mean is needed: SEs of 8, 10 and 12 leave 30
// and 3, a mean of 10.
struct SeTally {
    double sum = 0.0;
    int count = 0;
};

// The mean SE of each model's replicates, over the replicates the document
// keeps.
std::map<std::string, SeTally> meanSes(const Json* replicates) {
    std::map<std::string, SeTally> out;
    if (replicates == nullptr) return out;
    const std::vector<double> se = numbers(member(*replicates, "se"));
    const auto& models = elements(member(*replicates, "model"));
    // Entry r of both arrays belongs to the same replicate. The loop stops at the shorter one,
    // since an SE without a model could not be credited to anyone.
    for (std::size_t r = 0; r < se.size() && r < models.size(); ++r) {
        // A single NaN would turn the model's whole sum into NaN, so such replicates count neither
        // in the sum nor in the divisor.
        if (!std::isfinite(se[r])) continue;
        SeTally& tally = out[text(&models[r])];
        tally.sum += se[r];
        ++tally.count;
    }
    return out;
}

// How each estimator that ran did against the true N: bias, relative bias
// and RMSE from the mean and SD of its estimates (RMSE^2 = bias^2 + the
// variance of the estimates about their mean, (n - 1) SD^2 / n), its mean
// SE beside that SD, and the coverage of its intervals; as a table and a
// figure, coverage far below 95% said in words.
void performanceBlock(Section& section, const Json* pointEstimates, const Json* intervals, const Json* replicates,
                      double trueN) {
    const std::map<std::string, SeTally> ses = meanSes(replicates);
    const auto kept = replicates == nullptr ? std::nullopt : number(*replicates, "kept");
    const auto run = replicates == nullptr ? std::nullopt : number(*replicates, "run");
    // Unless both counts are present and nothing was dropped, the heading of the SE column says
    // that it rests on the kept replicates alone; the other columns come from the stored
    // summaries.
    const bool allKept = kept && run && *kept >= *run;
    Table table("How each estimator did against the true N = " + formatNumber(trueN),
                {"Estimator", "Model", "Estimates", "Mean N\u0302", "Bias", "Relative bias", "RMSE",
                 allKept ? "Mean SE" : "Mean SE (replicates kept)", "SD of N\u0302", "Coverage of 95% intervals"},
                {false, false, true, true, true, true, true, true, true, true});
    std::vector<figures::EstimatorPerformance> rows;
    std::vector<std::string> flags;
    for (const Json& row : elements(pointEstimates)) {
        const auto n = number(row, "estimates"), mean = number(row, "mean"), sd = number(row, "sd");
        // Without estimates or their mean there is no bias to work out, so the estimator is
        // missing from both the table and the figure.
        if (!n || *n <= 0 || !mean) continue;
        const std::string model = text(row, "model");
        const std::string name = text(row, "estimator").empty() ? model : text(row, "estimator");
        const double bias = *mean - trueN;
        // Turns the SD with divisor n - 1 into a variance with divisor n. With 4 estimates, an SD
        // of 10 and a bias of 5, the spread is 3/4 * 100 = 75 and the RMSE is sqrt(25 + 75) = 10.
        // A single estimate has no spread, which leaves the absolute bias as its RMSE.
        const double spread = *n > 1 && sd ? (*n - 1.0) / *n * *sd * *sd : 0.0;
        const double rmse = std::sqrt(bias * bias + spread);
        std::optional<double> meanSe, coverage;
        if (const auto found = ses.find(model); found != ses.end() && found->second.count > 0) {
            meanSe = found->second.sum / found->second.count;
        }
        std::string coverageText;
        for (const Json& i : elements(intervals)) {
            if (text(i, "model") != model) continue;
            const auto covered = number(i, "covered"), tried = number(i, "intervals");
            if (!covered || !tried || *tried <= 0) continue;
            // Rows with no intervals tried were passed over above, which keeps this division from
            // having a zero divisor and leaves the coverage unset. For 47 of 53 it is 88.679...,
            // shown as "88.7% (47 of 53)".
            coverage = 100.0 * *covered / *tried;
            coverageText = formatNumber(std::round(10.0 * *coverage) / 10.0) + "% (" + formatNumber(*covered) + " of " +
                           formatNumber(*tried) + ")";
        }
        // The unrounded coverage is compared, and strictly: exactly 90% is not flagged, and
        // neither is an estimator without a known coverage.
        const bool far = coverage && *coverage < FAR_BELOW_NOMINAL;
        if (far) {
            flags.push_back(
                "The 95% intervals of " + name + " held the true N in " + coverageText +
                " of the replicates: far below the nominal 95%, so they are too narrow for this population.");
        }
        // The relative bias is rounded to a tenth of a percent: a bias of -5 at N = 300 gives
        // -16.67, rounded to -17 and shown as -1.7%.
        table.row({name, model, formatNumber(*n), formatNumber(*mean), formatNumber(bias),
                   formatNumber(std::round(1000.0 * bias / trueN) / 10.0) + "%", formatNumber(rmse),
                   formatNumber(meanSe, "none"), formatNumber(sd, ""), coverageText.empty() ? "none" : coverageText},
                  far ? "flagged" : "");
        // The figure's entry needs a plain number for the SD, so a missing one becomes 0 here
        // although its table cell is blank; the mean SE and the coverage stay optional.
        rows.push_back({name, *mean, sd.value_or(0.0), meanSe, coverage});
    }
    section.table(table);
    // The flags were gathered during the loop so that they can be added after the finished table.
    for (const std::string& flag : flags) section.flag(flag);
    if (!rows.empty()) {
        section.figure(
            "Each estimator's mean estimate with the SD of its estimates and its mean SE either side, the "
            "true N = " +
                formatNumber(trueN) + " marked, and the coverage of its 95% intervals beside the nominal 95%",
            [&](const figures::FigureName& name) { return figures::simulationPerformance(rows, trueN, name); });
    }
}

}  // namespace

// Adds the comparison with the truth before the stored tables, and leaves the histograms to the
// end because they alone depend on the replicates.
void simulationSection(Section& section) {
    if (const Json* structure = section.take("structure")) {
        // The predicate reports no member as already shown, so the whole structure is listed.
        valuesTable(section, "Structure of the simulated population", *structure,
                    [](const std::string&) { return false; });
    }
    // The pointer above ends with its if block, so the structure is read again, this time without
    // marking. Without a population the comparison is skipped and the histograms get no true
    // value.
    const Json* structure = member(section.task(), "structure");
    const auto trueN = structure == nullptr ? std::nullopt : number(*structure, "population");

    const Json* pointEstimates = section.take("point_estimates");
    if (trueN) {
        // The interval lengths and the replicates are only looked at here; they are taken further
        // down, where their own tables and figures are made.
        performanceBlock(section, pointEstimates, member(section.task(), "interval_lengths"),
                         member(section.task(), "replicates"), *trueN);
    }
    summaryTable(section, "Point estimates", pointEstimates,
                 {{"Model", "model", false},
                  {"Estimator", "estimator", false},
                  {"Times selected", "selected"},
                  {"Percent selected", "percent_selected"},
                  {"Failures", "failures"},
                  {"Estimates", "estimates"},
                  {"Average estimate", "mean"},
                  {"Standard deviation", "sd"},
                  {"Lower confidence bound", "lower"},
                  {"Upper confidence bound", "upper"}},
                 section.take("point_total"));
    summaryTable(section, "Interval estimate lengths", section.take("interval_lengths"),
                 {{"Model", "model", false},
                  {"Estimator", "estimator", false},
                  {"Intervals holding N", "covered"},
                  {"Percent coverage", "percent_covered"},
                  {"Failures", "failures"},
                  {"Intervals", "intervals"},
                  {"Average length", "mean"},
                  {"Standard deviation", "sd"},
                  {"Lower confidence bound", "lower"},
                  {"Upper confidence bound", "upper"}},
                 section.take("coverage_total"));
    const Json* sizes = section.take("test_sizes");
    // Here a value that is not an array gives no table at all, whereas the two tables above are
    // placed even if they have no rows.
    if (sizes != nullptr && sizes->is_array()) {
        summaryTable(section, "Test sizes: the share of replicates that rejected at each level", sizes,
                     {{"Test", "test", false},
                      {"Null model", "null_model", false},
                      {"Alternative", "alternative_model", false},
                      {"0.01", "at_0.01"},
                      {"0.05", "at_0.05"},
                      {"0.10", "at_0.10"}},
                     nullptr);
    }

    const Json* replicates = section.take("replicates");
    // Only the histograms follow, so leaving early loses nothing else. Any new output that does
    // not need the replicates belongs above this line.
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
    // Groups the finite estimates by model. A replicate beyond the end of the model array goes
    // under the empty name, and a model unknown to the results table is added to the order when it
    // is first met.
    for (std::size_t r = 0; r < nHat.size(); ++r) {
        if (!std::isfinite(nHat[r])) continue;
        const std::string model = r < models.size() ? text(&models[r]) : std::string();
        if (std::find(order.begin(), order.end(), model) == order.end()) order.push_back(model);
        byModel[model].push_back(nHat[r]);
    }
    for (const std::string& model : order) {
        const auto found = byModel.find(model);
        // A model can stand in the results table and still have no finite estimate among the kept
        // replicates; it gets no histogram.
        if (found == byModel.end()) continue;
        const std::vector<double>& values = found->second;
        figures::Histogram histogram;
        histogram.values = values;
        histogram.trueValue = trueN;
        // The average of the results table, over every replicate run.
        if (const auto mean = average.find(model); mean != average.end()) histogram.average = mean->second;
        const std::string of = model.empty() ? "" : " under " + model;
        // Tells the reader when the histogram covers only part of the run. With 1000 replicates
        // run, 200 kept and 180 of those usable for this model, it reads "180 of the first 200
        // replicates"; with no more than 200 run, "180 replicates".
        const std::string count =
            run && *run > static_cast<double>(nHat.size())
                ? std::to_string(values.size()) + " of the first " + std::to_string(nHat.size()) + " replicates"
                : std::to_string(values.size()) + " replicates";
        // The drawing function holds the histogram by reference, so it may only be called while
        // this pass of the loop lasts.
        section.figure("Replicate estimates" + of + " (" + count + "), the true N and their average marked",
                       [&](const figures::FigureName& name) { return figures::replicateHistogram(histogram, name); });
    }
}

}  // namespace ortolan::report
