/*
 * Turns a task's result value into the JSON object of fields that its entry in the results
 * document gains. The overload for TaskResult picks the overload for the value held, which builds
 * nested objects through the local helpers. Estimates and density fits are built by one function
 * each, so they look the same whichever task made them. Nothing here keeps state or changes its
 * argument. A value that does not apply is mostly written as null so that its key is still found,
 * but a few keys, such as stop_reason, are present only when they have something to say. Keys stay
 * in the order they are inserted.
 */
#include "engine/results/task_fields.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/density/density_curve.h"
#include "engine/models/model_table_json.h"
#include "engine/results/estimate_details_json.h"
#include "engine/results/json_numbers.h"
#include "engine/spatial/spatial_json.h"

namespace ortolan {

namespace {

using json = nlohmann::ordered_json;

// A test that was not performed keeps its entry, with chi_square null and a reason added. The
// alternative reads "not " before the model's text when the test is against the model not holding,
// rather than against another model.
json selectionTest(const SelectionTest& t) {
    json test = {
        {"test", std::string(t.name)},
        {"null_model", modelText(t.nullModel)},
        {"alternative_model", (t.againstNotModel ? "not " : "") + modelText(t.alternative)},
        {"performed", t.performed},
        {"chi_square", t.performed ? jsonNumber(t.chisq) : json(nullptr)},
        {"df", t.ndf},
        {"probability", jsonNumber(t.probability)},
    };
    if (t.failureCriterion) {
        test["failure_criterion"] = *t.failureCriterion;
        // The key exists already, so this replaces the number of degrees of freedom with null and
        // leaves the key in its place.
        if (*t.failureCriterion <= 0) test["df"] = nullptr;
    }
    if (!t.performed) {
        // A criterion that is present and not positive explains the missing test; with no
        // criterion, or a positive one, the reason given is the small expected values.
        test["reason"] = t.failureCriterion && *t.failureCriterion <= 0 ? "failure criterion not positive"
                                                                        : "expected values too small";
    }
    return test;
}

json uniformityTest(const UniformityTest& t) {
    return {
        {"observed", t.OBS},
        {"expected", jsonNumbers(std::span<const float>(t.E))},
        {"chi_square_terms", jsonNumbers(std::span<const float>(t.CHI))},
        {"chi_square", jsonNumber(t.X2)},
        {"df", t.NDF},
        {"probability", jsonNumber(t.P)},
    };
}

// An interval as [lower, upper], a bound not found null; null when the
// estimator did not work the interval out.
json interval(const Interval& i) {
    // An interval not worked out is a single null, which differs from [null, null], an interval
    // worked out with neither bound found.
    if (!i.computed()) return nullptr;
    const auto bound = [](const Bound& b) { return b.found() ? json(b.value) : json(nullptr); };
    return json::array({bound(i.lower), bound(i.upper)});
}

}  // namespace

json estimateEntry(const Estimate& e) {
    json curve = json::array();
    for (const ProfilePoint& p : e.profileCurve)
        curve.push_back({{"N", jsonNumber(p.N)}, {"support", jsonNumber(p.support)}});
    json notes = json::array();
    for (const std::string& note : e.notes) notes.push_back(jsonText(note));
    // handedOn gives a reference to one of the estimate's own intervals, so comparing addresses
    // tells which one it chose even when both hold equal bounds. Were it to return a reference to
    // a copy, the answer would be "lognormal" in each case.
    return {
        {"code", std::string(e.code)},
        {"model", std::string(e.model)},
        {"estimator", std::string(e.name)},
        {"n_hat", e.nhat ? jsonNumber(*e.nhat) : json(nullptr)},
        {"se", e.se ? jsonNumber(*e.se) : json(nullptr)},
        {"lognormal_interval", interval(e.lognormal)},
        {"profile_interval", interval(e.profile)},
        {"interval_handed_on", &e.handedOn() == &e.profile ? "profile" : "lognormal"},
        {"profile_curve", curve},
        {"notes", notes},
        {"details", estimateDetails(e.details)},
    };
}

json taskFields(const PopulationEstimates& p) {
    json estimates = json::array();
    for (const Estimate& e : p.estimates) estimates.push_back(estimateEntry(e));
    return {{"occasion_list", p.occasions}, {"animals", p.animals}, {"estimates", estimates}};
}

// The single estimate is still wrapped in an array, so a reader can walk "estimates" in the same
// way as for a task with several estimators.
json taskFields(const Estimate& e) { return {{"estimates", json::array({estimateEntry(e)})}}; }

namespace {

// Each row is written at its own length; nothing here pads the rows or requires the matrix to be
// square.
json matrixRows(const std::vector<std::vector<double>>& rows) {
    json array = json::array();
    for (const std::vector<double>& row : rows) array.push_back(jsonNumbers(std::span<const double>(row)));
    return array;
}

json sumOfSquaresSurface(const SumOfSquaresSurface& s) {
    json rows = json::array();
    for (const auto& row : s.SS) rows.push_back(jsonNumbers(std::span<const double>(row)));
    return {{"strip_widths", jsonNumbers(std::span<const double>(s.WG))},
            {"densities", jsonNumbers(std::span<const double>(s.DG))},
            {"sums_of_squares", rows}};
}

// The fit's curve for square grids, as points the report draws.
json curvePoints(const DensityFit& f) {
    json points = json::array();
    for (const DensityCurvePoint& p : squareGridCurve(f)) {
        points.push_back({{"area", jsonNumber(p.area)}, {"density", jsonNumber(p.density)}});
    }
    return points;
}

// The object has three shapes. The inputs and starting values are there in each; a stopped fit
// adds its stop_reason and returns early, and only a fit that ran through gets the estimates, the
// curve and the surface. Readers should look at "stopped" before they ask for "density".
json densityFit(const DensityFit& f) {
    json fit = {
        {"grids", f.NGRID},
        {"trap_interval", jsonNumber(f.INTERV)},
        {"conversion", jsonNumber(f.CONV)},
        {"starting_density", jsonNumber(f.D0)},
        {"starting_strip_width", jsonNumber(f.W0)},
        {"y", jsonNumbers(std::span<const float>(f.y))},
        {"a", jsonNumbers(std::span<const float>(f.a))},
        {"b", jsonNumbers(std::span<const float>(f.b))},
        {"starting_covariance", matrixRows(f.startingCovariance)},
        {"grid_areas", jsonNumbers(std::span<const double>(gridAreas(f)))},
        {"stopped", f.zeroVariance || f.stripBeyondLimit},
    };
    // This case is tested first, so it gives the reason if both flags are set. No minimiser fields
    // are written for it.
    if (f.zeroVariance) {
        fit["stop_reason"] = "zero variance for a grid";
        return fit;
    }
    if (f.stripBeyondLimit) {
        // The minimiser's counts and status are kept here, but neither "converged" nor any fitted
        // value is written.
        fit["stop_reason"] = "strip width beyond 1000 trap intervals";
        fit.update(
            json{{"evaluations", f.evaluations}, {"significant_digits", f.digits}, {"minimiser_status", f.IERR}});
        return fit;
    }
    // "converged" is derived from the status: 0 gives true and any other value false, with the
    // status itself kept beside it. A direct fit has null for its final covariance, and a fit
    // without a surface has null there.
    fit.update(json{
        {"evaluations", f.evaluations},
        {"significant_digits", f.digits},
        {"converged", f.IERR == 0},
        {"minimiser_status", f.IERR},
        {"fitted", jsonNumbers(std::span<const double>(f.fitted))},
        {"square_grid_curve", curvePoints(f)},
        {"multiple_correlation", jsonNumber(f.R)},
        {"density", jsonNumber(f.D)},
        {"density_se", jsonNumber(f.SED)},
        {"strip_width", jsonNumber(f.W)},
        {"strip_width_se", jsonNumber(f.SEW)},
        {"covariance", jsonNumber(f.covariance)},
        {"correlation", jsonNumber(f.correlation)},
        {"z", jsonNumber(f.z)},
        {"probability", jsonNumber(f.probability)},
        {"final_covariance", f.direct ? json(nullptr) : matrixRows(f.finalCovariance)},
        {"surface", f.surface ? sumOfSquaresSurface(*f.surface) : json(nullptr)},
    });
    return fit;
}

}  // namespace

json taskFields(const DensityEstimation& d) {
    json passes = json::array();
    for (const DensityPass& p : d.passes) {
        json grids = json::array();
        for (const DensityGrid& g : p.grids) {
            // A grid that was not used keeps its estimate, N-hat and SE, so the report can still
            // show it. Its area, density and density SE are null, whatever the record holds in
            // those members.
            grids.push_back({
                {"card", jsonText(g.card)},
                {"x", jsonNumbers(std::vector<float>{g.XLO, g.XHI})},
                {"y", jsonNumbers(std::vector<float>{g.YLO, g.YHI})},
                {"occasion_list", g.occasions},
                {"estimate", estimateEntry(g.estimate)},
                {"n_hat", jsonNumber(g.NHAT)},
                {"se", jsonNumber(g.SE)},
                {"used", g.used},
                {"area", g.used ? jsonNumber(g.AREA) : json(nullptr)},
                {"density", g.used ? jsonNumber(g.Y) : json(nullptr)},
                {"density_se", g.used ? jsonNumber(g.SEY) : json(nullptr)},
            });
        }
        // A pass without a fit still lists its grids, with "fit" null.
        passes.push_back({{"code", std::string(describe(p.code).code)},
                          {"estimator", std::string(describe(p.code).name)},
                          {"grids", grids},
                          {"fit", p.fit ? densityFit(*p.fit) : json(nullptr)}});
    }
    return {{"passes", passes}};
}

json taskFields(const DensityFit& f) { return {{"fit", densityFit(f)}}; }

namespace {

json betaRecord(const BetaRecord& r) {
    return {{"alpha", jsonNumber(r.alpha)},
            {"beta", jsonNumber(r.beta)},
            {"lower", jsonNumber(r.L)},
            {"upper", jsonNumber(r.U)}};
}

// The animals and the records are parallel arrays indexed from 1, so group g takes animals(g) and
// records(g). A count of 0 gives an empty array, and the count must not exceed SIM_MAX_GROUPS,
// since it is not limited here.
json groups(int32_t count, const Array1<int32_t, SIM_MAX_GROUPS>& animals,
            const Array1<BetaRecord, SIM_MAX_GROUPS>& records) {
    json array = json::array();
    for (int32_t g = 1; g <= count; ++g) {
        json group = betaRecord(records(g));
        group["animals"] = animals(g);
        array.push_back(group);
    }
    return array;
}

json simulationStructure(const SimulationStructure& s) {
    json occasions = json::array();
    // The limit keeps the index within the SIM_MAX_OCCASIONS records of TPAR. The "occasions"
    // field below is t itself, so it can be larger than the number of occasion records.
    for (int32_t j = 1; j <= std::min(s.t, SIM_MAX_OCCASIONS); ++j) occasions.push_back(betaRecord(s.TPAR(j)));
    // An estimator number within 1..ESTIMATOR_COUNT names one estimator; any number outside it is
    // written as the appropriate one, and must not reach describe.
    const bool one = s.IEST >= 1 && s.IEST <= ESTIMATOR_COUNT;
    return {
        {"population", s.N},
        {"occasions", s.t},
        {"replications", s.NREP},
        {"estimator", one ? std::string(describe(s.IEST).code) : "appropriate"},
        {"estimator_name", one ? std::string(describe(s.IEST).name) : "Appropriate"},
        {"seed", s.SEED},
        {"print", s.PRINT},
        {"capture_matrices", s.XMPRT},
        {"time_varying", s.TVARY},
        {"animal_varying", s.AVARY},
        {"profile_intervals", s.PROFIL},
        {"heterogeneity_groups", groups(s.NHG, s.NH, s.HPAR)},
        {"behaviour_groups", groups(s.NBG, s.NB, s.BPAR)},
        {"occasion_records", occasions},
    };
}

// The display name of the estimator whose values a row of the simulation's
// tables holds: the one simulated, or with Appropriate the estimator of the
// row's model (that of code k for model k of 1..7; none for M(tbh)).
json rowEstimator(const SimulationStructure& s, int32_t model) {
    // This comes before the look at the model: when one estimator is simulated, it fills the rows
    // of all models, so the row's model does not matter.
    if (s.IEST >= 1 && s.IEST <= ESTIMATOR_COUNT) return std::string(describe(s.IEST).name);
    if (model >= 1 && model < MODSEL_TBH) return std::string(describe(model).name);
    return nullptr;
}

// Both tables of the simulation share this layout, and only three key names differ. The caller
// passes them: the table of point estimates counts "selected" and "estimates", while that of
// interval lengths counts "covered" and "intervals".
json simulationRow(const SimulationRow& r, const SimulationStructure& s, std::string_view count,
                   std::string_view percent, std::string_view tallied) {
    return {
        {"model", modelText(r.model)}, {"estimator", rowEstimator(s, r.model)},
        {std::string(count), r.count}, {std::string(percent), jsonNumber(r.percent)},
        {"failures", r.failures},      {std::string(tallied), r.tallied},
        {"mean", jsonNumber(r.MEAN)},  {"sd", jsonNumber(r.SD)},
        {"lower", jsonNumber(r.LOW)},  {"upper", jsonNumber(r.UPP)},
    };
}

// The null and alternative models of the simulation's tests 1..8.
constexpr std::array<std::array<int32_t, 2>, SIM_TESTS> TEST_MODELS = {
    {{1, 2}, {1, 3}, {1, 5}, {2, 2}, {3, 3}, {5, 5}, {2, 4}, {0, 0}}};

}  // namespace

json taskFields(const SimulationSummary& s) {
    json point = json::array(), lengths = json::array();
    for (const SimulationRow& r : s.pointEstimates) {
        point.push_back(simulationRow(r, s.structure, "selected", "percent_selected", "estimates"));
    }
    for (const SimulationRow& r : s.intervalLengths) {
        lengths.push_back(simulationRow(r, s.structure, "covered", "percent_covered", "intervals"));
    }
    json sizes = nullptr;
    // Sizes that were not printed leave a null here, which a reader can tell from an array of
    // results.
    if (s.testSizesPrinted) {
        sizes = json::array();
        for (int32_t test = 1; test <= SIM_TESTS; ++test) {
            const auto& models = TEST_MODELS[static_cast<size_t>(test - 1)];
            const bool closure = test == SIM_TESTS;
            // Marks the tests whose alternative gets "not " before it. For test 4 the pair is {2,
            // 2}, so the null model is the text of model 2 and the alternative is "not " and the
            // same text.
            const bool fit = test >= 4 && test <= 6;
            sizes.push_back({
                {"test", closure ? std::string("closure") : std::to_string(test)},
                {"null_model", closure ? json(nullptr) : json(modelText(models[0]))},
                {"alternative_model", closure ? json(nullptr) : json((fit ? "not " : "") + modelText(models[1]))},
                {"at_0.01", jsonNumber(s.testSizes[static_cast<size_t>(test - 1)][0])},
                {"at_0.05", jsonNumber(s.testSizes[static_cast<size_t>(test - 1)][1])},
                {"at_0.10", jsonNumber(s.testSizes[static_cast<size_t>(test - 1)][2])},
            });
        }
    }
    // The replicates are written as six parallel lists instead of one object each, which repeats
    // no keys. Entry i of each list belongs to the same replicate, so each replicate must add
    // exactly one value to all six.
    json model = json::array(), nhat = json::array(), se = json::array(), lower = json::array(), upper = json::array(),
         covered = json::array();
    for (const ReplicateRecord& r : s.replicates) {
        // Model 0 means that the replicate has no model to name.
        model.push_back(r.model == 0 ? json(nullptr) : json(modelText(r.model)));
        // A replicate without an estimate adds nulls rather than being skipped, because a skipped
        // entry would shift the later ones against the model list.
        nhat.push_back(r.estimated ? jsonNumber(r.NHAT) : json(nullptr));
        se.push_back(r.estimated ? jsonNumber(r.SE) : json(nullptr));
        lower.push_back(r.estimated ? jsonNumber(r.LOW) : json(nullptr));
        upper.push_back(r.estimated ? jsonNumber(r.UPP) : json(nullptr));
        covered.push_back(r.estimated ? json(r.covered) : json(nullptr));
    }
    // In "replicates", "kept" is the length of the six lists and "run" is a count of its own, so
    // loops over the lists should go by "kept".
    return {
        {"structure", simulationStructure(s.structure)},
        {"label", jsonText(s.label)},
        {"point_estimates", point},
        {"point_total",
         {{"estimates", s.pointTotal.count},
          {"mean", jsonNumber(s.pointTotal.MEAN)},
          {"sd", jsonNumber(s.pointTotal.SD)},
          {"lower", jsonNumber(s.pointTotal.LOW)},
          {"upper", jsonNumber(s.pointTotal.UPP)}}},
        {"interval_lengths", lengths},
        {"coverage_total", {{"covered", s.coverageTotal}, {"percent_covered", jsonNumber(s.coveragePercent)}}},
        {"test_sizes", sizes},
        {"replicates",
         {{"run", s.replicatesRun},
          {"kept", s.replicates.size()},
          {"model", model},
          {"n_hat", nhat},
          {"se", se},
          {"lower", lower},
          {"upper", upper},
          {"covered", covered}}},
    };
}

namespace {

// Serves both a class of animals with equal captures and the total; the caller adds the number of
// captures, which the total lacks.
json distanceClass(const DistanceClass& c) {
    return {{"animals", c.animals}, {"mean_maximum", jsonNumber(c.mean)}, {"se", jsonNumber(c.error)}};
}

json distanceSummary(const DistanceSummary& d) {
    json animals = json::array();
    for (const AnimalDistances& a : d.animals) {
        // The id is taken by its full size, so it needs no terminating zero and any padding in it
        // is passed on to jsonText.
        animals.push_back({{"id", jsonText(std::string_view(a.id.data(), a.id.size()))},
                           {"captures", a.captures},
                           {"maximum", jsonNumber(a.maximum)},
                           {"average", jsonNumber(a.average)},
                           {"se", jsonNumber(a.error)}});
    }
    json classes = json::array();
    for (const DistanceClass& c : d.classes) {
        // The captures are put in first so that they lead the entry; the update then appends the
        // other fields behind them.
        json entry = {{"captures", c.captures}};
        entry.update(distanceClass(c));
        classes.push_back(entry);
    }
    return {{"animals", animals}, {"by_captures", classes}, {"total", distanceClass(d.total)}};
}

// The views point at string literals and so stay valid after the return. A value without a case of
// its own reads as "occasions=".
std::string_view occasionsFrom(OccasionsFrom from) {
    switch (from) {
        case OccasionsFrom::Columns: return "columns=";
        case OccasionsFrom::FirstRecord: return "first record";
        default: return "occasions=";
    }
}

json readColumns(const CaptureSummary& s) {
    // No recorded columns give null rather than an empty array, and occasion_columns_inferred is
    // null in the same case.
    if (s.occasionColumns.empty()) return nullptr;
    json columns = json::array();
    for (const OccasionColumn& c : s.occasionColumns)
        columns.push_back({{"column", c.column}, {"name", jsonText(c.name)}});
    return columns;
}

json covariates(const CaptureSummary& s) {
    json out = json::array();
    for (const CovariateSummary& c : s.covariates) {
        out.push_back({{"name", jsonText(c.name)},
                       {"count", c.count},
                       {"mean", jsonNumber(c.mean)},
                       {"min", jsonNumber(c.min)},
                       {"max", jsonNumber(c.max)}});
    }
    return out;
}

}  // namespace

// The "t" under statistics is the length of the list n, not the occasions member that the first
// field shows. Without distances, distance_summary is null; without covariates, their list is
// empty.
json taskFields(const CaptureSummary& s) {
    return {
        {"occasions", s.occasions},
        {"animals", s.animals},
        {"max_x", jsonNumber(s.XMAX)},
        {"max_y", jsonNumber(s.YMAX)},
        {"layout", s.layout},
        {"format", jsonText(s.format)},
        {"source", jsonText(s.source)},
        {"label", jsonText(s.label)},
        {"occasions_from", occasionsFrom(s.occasionsFrom)},
        {"occasion_columns", readColumns(s)},
        {"occasion_columns_inferred", s.occasionColumns.empty() ? json(nullptr) : json(s.occasionColumnsInferred)},
        {"covariates", covariates(s)},
        {"records_left_out", s.recordsLeftOut},
        {"animals_left_out", s.animalsLeftOut},
        {"animals_without_capture", s.animalsWithoutCapture},
        {"distance_summary", s.distances ? distanceSummary(*s.distances) : json(nullptr)},
        {"statistics",
         {{"t", s.n.size()}, {"occasion_list", s.occasionNumbers}, {"n", s.n}, {"M", s.M}, {"u", s.u}, {"f", s.f}}},
    };
}

json taskFields(const ModelSelection& m) {
    // All keys but stop_reason are set up here with null or empty values, which fixes their order.
    // The assignments further down replace a value in place, so a selection that stopped early
    // still has the full set of keys.
    json fields = {
        {"statistics",
         {{"t", m.occasions.size()}, {"occasion_list", m.occasions}, {"n", m.n}, {"M", m.M}, {"u", m.u}, {"f", m.f}}},
        {"stopped", m.stopped},
        {"tests", json::array()},
        {"frequency_table", json::array()},
        {"criteria", nullptr},
        {"best_model", nullptr},
        {"second_model", nullptr},
        {"selected_model", modelText(m.MODSEL)},
        {"suggested_estimator", nullptr},
    };
    if (m.stopped) fields["stop_reason"] = "no recaptures";
    for (const SelectionTest& t : m.tests) fields["tests"].push_back(selectionTest(t));
    for (const FrequencyTestRow& r : m.frequencyRows) {
        fields["frequency_table"].push_back({{"captures", r.captures},
                                             {"chi_square", jsonNumber(r.chisq)},
                                             {"df", r.ndf},
                                             {"probability", jsonNumber(r.probability)}});
    }
    if (m.choice) {
        json criteria = json::object();
        // Models are numbered from 1 but the criteria are stored from 0, so model 1 takes
        // criteria[0]. The object is keyed by the model's text, in the order of the model numbers.
        for (int32_t k = 1; k <= MODEL_COUNT; ++k) criteria[modelText(k)] = jsonNumber(m.choice->criteria[k - 1]);
        fields["criteria"] = criteria;
        fields["best_model"] = modelText(m.choice->chosen);
        // A second model of 0 means there is none, and the null set above stays.
        if (m.choice->second != 0) fields["second_model"] = modelText(m.choice->second);
    }
    // Model k of 1..7 is estimated by the estimator of code k ("appr").
    if (m.MODSEL >= 1 && m.MODSEL < MODSEL_TBH) {
        fields["suggested_estimator"] = std::string(describe(m.MODSEL).code);
    }
    return fields;
}

json taskFields(const ClosureTest& t) {
    // With no animals captured, z and the probability are null whatever the record holds, and
    // stop_reason tells why. The frequency table is filled from the rows in either case.
    json fields = {
        {"t", t.occasions},
        {"stopped", t.noAnimals},
        {"z", t.noAnimals ? json(nullptr) : jsonNumber(t.z)},
        {"probability", t.noAnimals ? json(nullptr) : jsonNumber(t.probability)},
        {"frequency_table", json::array()},
    };
    if (t.noAnimals) fields["stop_reason"] = "no animals were captured";
    for (const ClosureRow& r : t.rows) {
        fields["frequency_table"].push_back({{"captures", r.captures},
                                             {"animals", r.animals},
                                             {"span_sum", r.spanSum},
                                             {"z", jsonNumber(r.z)},
                                             {"probability", jsonNumber(r.probability)}});
    }
    return fields;
}

json taskFields(const UniformDensityTest& t) {
    json counts = json::array();
    for (int32_t r = 0; r < t.grid.NROW; ++r) {
        // The counts lie in one list, row after row, and are cut into one array for each row. With
        // 10 columns, row 2 (counted from 0) takes the elements 20 to 29. The list must hold NROW
        // times NCOL counts. The cast comes before the product so that it is worked out in the
        // wider type.
        const auto first = t.stationCounts.begin() + static_cast<std::ptrdiff_t>(r) * t.grid.NCOL;
        counts.push_back(std::vector<int32_t>(first, first + t.grid.NCOL));
    }
    return {
        {"grid", {{"columns", t.grid.NCOL}, {"rows", t.grid.NROW}, {"rings", t.NRING}}},
        {"station_counts", counts},
        {"rows_test", uniformityTest(t.rows)},
        {"columns_test", uniformityTest(t.columns)},
        {"rings_test", t.rings ? uniformityTest(*t.rings) : json(nullptr)},
    };
}

json taskFields(const SpatialDensity& density) { return spatialDensityFields(density); }

// The table's fields are merged into the same object and not nested, so a key of the table called
// "occasion_list" or "animals" would replace the one set here.
json taskFields(const LikelihoodModels& m) {
    json fields = {{"occasion_list", m.occasions}, {"animals", m.table.animals}};
    fields.update(modelTableJson(m.table));
    return fields;
}

json taskFields(const TaskResult& result) {
    // The call inside picks the overload by the type of the value held. A new alternative of
    // TaskResult needs an overload of its own: without one, the value would convert back to a
    // TaskResult and this function would call itself without end.
    return std::visit(
        [](const auto& value) -> json {
            // An empty result must be settled at compile time, as it has no overload either. It
            // gives an empty object and not null, so that the caller can pass it to update.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
                return json::object();
            } else {
                return taskFields(value);
            }
        },
        result);
}

}  // namespace ortolan
