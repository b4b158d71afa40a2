/*
 * Turns the JSON results of the engine into R objects: mostly data frames whose leftover values
 * hang on them as attributes. resultsObject walks the tasks in order and hands each to taskObject,
 * which picks a builder by the task's name. The builders look fields up with member, which yields
 * null for an absent one, and the cell converters turn null into R's NA, so a gap in the document
 * costs a value and not the object. A builder adds columns and attributes first and calls make
 * last, with the class. During the walk resultsObject also keeps a TaskContext, which the estimate
 * tasks receive.
 */
#include "task_objects.h"

#include <cstdint>
#include <string_view>

#include "data_frame.h"
#include "engine/core/estimator_descriptions.h"
#include "estimates_object.h"
#include "json_to_r.h"

namespace ortolan::r {

namespace {

using json = nlohmann::ordered_json;

// These two live as long as the program because member, arrayOf and bound return references to
// them; a local null or array would leave the caller with a dangling reference.
const json NULL_VALUE = nullptr;
const json EMPTY_ARRAY = json::array();

// A member of an object, null when it is not there.
const json& member(const json& object, const char* key) {
    // Accepting a non-object lets lookups be chained: member(member(fields, "data"), "animals") is
    // simply null when "data" is absent.
    if (!object.is_object()) return NULL_VALUE;
    const auto at = object.find(key);
    // Both arms are const json lvalues, so the conditional yields a reference into the document.
    // An arm of another type would create a temporary and the returned reference would dangle.
    return at == object.end() ? NULL_VALUE : *at;
}

// Whole numbers in the document pass too and become doubles; a string, a boolean or null becomes
// NA.
double number(const json& v) { return v.is_number() ? v.get<double>() : NA_REAL; }
// A fraction is cut toward zero on the way through int64_t, so 3.7 gives 3.
int integer(const json& v) { return v.is_number() ? static_cast<int>(v.get<int64_t>()) : NA_INTEGER; }
// Gives a single CHARSXP, which is an element and not an R vector. It has to go straight into a
// character vector, as column and oneText do, since nothing protects it from R's garbage collector
// meanwhile.
SEXP text(const json& v) {
    return v.is_string() ? Rf_mkCharCE(v.get_ref<const std::string&>().c_str(), CE_UTF8) : NA_STRING;
}
// A string_view need not end in a null character, so the length is passed along instead of relying
// on a terminator.
SEXP textOf(std::string_view s) { return Rf_mkCharLenCE(s.data(), static_cast<int>(s.size()), CE_UTF8); }

// Wraps the one string in a vector of length one, the form R code expects for a scalar. The
// protection ends with `out`, so the caller must attach or protect the result before R allocates
// again; the same holds for the three helpers below.
SEXP oneText(const json& v) {
    Rcpp::CharacterVector out(1);
    out[0] = text(v);
    return out;
}
SEXP oneNumber(const json& v) { return Rcpp::NumericVector::create(number(v)); }
SEXP oneInteger(const json& v) { return Rcpp::IntegerVector::create(integer(v)); }
SEXP oneLogical(bool b) { return Rcpp::LogicalVector::create(b); }

// A column of an array of objects: `get` picks each row's value and `cell`
// makes it R's.
template <typename Vector, typename Get, typename Cell>
SEXP column(const json& rows, Get get, Cell cell) {
    // The length is set from the rows and each row writes exactly one cell, NA when its value is
    // missing. Columns built from the same rows therefore stay aligned.
    Vector out(static_cast<R_xlen_t>(rows.size()));
    R_xlen_t i = 0;
    for (const json& row : rows) out[i++] = cell(get(row));
    return out;
}
// R keeps logicals as ints with a third state, hence the int result. A number such as 1 is not
// taken as TRUE but gives NA.
int logical(const json& v) { return v.is_boolean() ? static_cast<int>(v.get<bool>()) : NA_LOGICAL; }
// Like the three wrappers after it, this ties an R vector type to its matching converter, so that
// a caller only states which value to take from a row.
template <typename Get>
SEXP numbers(const json& rows, Get get) {
    return column<Rcpp::NumericVector>(rows, get, number);
}
template <typename Get>
SEXP integers(const json& rows, Get get) {
    return column<Rcpp::IntegerVector>(rows, get, integer);
}
template <typename Get>
SEXP texts(const json& rows, Get get) {
    return column<Rcpp::CharacterVector>(rows, get, text);
}
template <typename Get>
SEXP logicals(const json& rows, Get get) {
    return column<Rcpp::LogicalVector>(rows, get, logical);
}
auto key(const char* name) {
    // The return type is spelled out because a lambda would otherwise return json by value and
    // copy each cell. Only the pointer `name` is captured, so the string must outlive the lambda,
    // as the literals passed here do.
    return [name](const json& row) -> const json& { return member(row, name); };
}

// A document array of numbers as an R vector.
SEXP integerVector(const json& array) {
    // The array's elements are the values themselves, so the getter hands each back unchanged.
    // Anything but an array gives a vector of length zero, and a null element gives NA.
    return integers(array.is_array() ? array : EMPTY_ARRAY, [](const json& v) -> const json& { return v; });
}

// The array test matters because size() of a json object counts its members and that of a string
// or number is 1, which would make rows out of a value that arrayOf treats as empty.
R_xlen_t rowsOf(const json& array) { return array.is_array() ? static_cast<R_xlen_t>(array.size()) : 0; }
const json& arrayOf(const json& array) { return array.is_array() ? array : EMPTY_ARRAY; }

// The builders of data frames call this before make; taskObject sets the same two attributes
// itself on its fallback list.
void nameTask(DataFrame& frame, const std::string& task, const std::string& card) {
    frame.attribute("task", Rcpp::CharacterVector::create(task));
    frame.attribute("card", Rcpp::CharacterVector::create(card));
}

// The summary statistics of the occasions used, one row each: n (caught),
// u (caught for the first time), M (marked before the occasion) and f
// (animals caught on exactly 1, 2, ... t occasions).
DataFrame statisticsColumns(const json& statistics) {
    const json& list = arrayOf(member(statistics, "occasion_list"));
    const json& M = arrayOf(member(statistics, "M"));
    // The occasion list fixes the number of rows. The frame is returned before make, so
    // capturesObject can add attributes and a class to it while selectionObject closes it as a
    // plain table.
    DataFrame frame(rowsOf(list));
    frame.add("occasion", integerVector(list));
    frame.add("n", integerVector(member(statistics, "n")));
    frame.add("u", integerVector(member(statistics, "u")));
    Rcpp::IntegerVector marked(frame.rows());
    // M is fitted to the rows, unlike the other columns. With 5 occasions, an M of 6 values loses
    // the last one, and an M of 3 values leaves rows 4 and 5 NA.
    for (R_xlen_t j = 0; j < frame.rows(); ++j) {
        marked[j] = static_cast<size_t>(j) < M.size() ? integer(M[static_cast<size_t>(j)]) : NA_INTEGER;
    }
    frame.add("M", marked);
    frame.add("f", integerVector(member(statistics, "f")));
    return frame;
}

SEXP capturesObject(const std::string& task, const std::string& card, const json& fields) {
    DataFrame frame = statisticsColumns(member(fields, "statistics"));
    nameTask(frame, task, card);
    frame.attribute("animals", oneInteger(member(fields, "animals")));
    frame.attribute("occasions", oneInteger(member(fields, "occasions")));
    frame.attribute("layout", oneText(member(fields, "layout")));
    frame.attribute("source", oneText(member(fields, "source")));
    frame.attribute("label", oneText(member(fields, "label")));
    // The table is attached even without covariates; it then has its five columns and no rows, so
    // R code can read it without testing for it first.
    const json& covariates = arrayOf(member(fields, "covariates"));
    DataFrame table(rowsOf(covariates));
    table.add("name", texts(covariates, key("name")));
    table.add("count", integers(covariates, key("count")));
    table.add("mean", numbers(covariates, key("mean")));
    table.add("min", numbers(covariates, key("min")));
    table.add("max", numbers(covariates, key("max")));
    frame.attribute("covariates", table.make({}));
    frame.attribute("records_left_out", oneInteger(member(fields, "records_left_out")));
    frame.attribute("animals_left_out", oneInteger(member(fields, "animals_left_out")));
    frame.attribute("animals_without_capture", oneInteger(member(fields, "animals_without_capture")));
    return frame.make({"ortolan_captures"});
}

// The row count and the columns come from the same array, which the caller has already passed
// through arrayOf. A test without a figure keeps its row, with NA in that cell.
SEXP testsFrame(const json& tests) {
    DataFrame frame(rowsOf(tests));
    frame.add("test", texts(tests, key("test")));
    frame.add("null_model", texts(tests, key("null_model")));
    frame.add("alternative_model", texts(tests, key("alternative_model")));
    frame.add("chi_square", numbers(tests, key("chi_square")));
    frame.add("df", integers(tests, key("df")));
    frame.add("probability", numbers(tests, key("probability")));
    frame.add("performed", logicals(tests, key("performed")));
    return frame.make({});
}

SEXP selectionObject(const std::string& task, const std::string& card, const json& fields) {
    // The rows follow CAPTURE_MODELS and not the document, so the table has the same models in the
    // same order even when the criteria are absent.
    const auto models = static_cast<R_xlen_t>(CAPTURE_MODELS.size());
    const json& criteria = member(fields, "criteria");
    const json& chosen = member(fields, "selected_model");
    Rcpp::CharacterVector model(models), code(models), estimator(models);
    Rcpp::NumericVector criterion(models);
    Rcpp::LogicalVector selected(models);
    for (R_xlen_t k = 0; k < models; ++k) {
        // The name is made a std::string because member needs a null-terminated key; the same
        // string is compared with the chosen model below.
        const std::string name(CAPTURE_MODELS[static_cast<size_t>(k)]);
        model[k] = name;
        criterion[k] = number(member(criteria, name.c_str()));
        // Model k of 1..7 is estimated by the estimator of code number k.
        const bool estimated = k + 1 < models;
        // With 8 models, k = 0 to 6 look up codes 1 to 7, while k = 7 fails the test 8 < 8. The
        // last model thus gets NA for both code and estimator, and describe is not called for it.
        code[k] = estimated ? textOf(describe(static_cast<int32_t>(k + 1)).code) : NA_STRING;
        estimator[k] = estimated ? textOf(describe(static_cast<int32_t>(k + 1)).name) : NA_STRING;
        // The type is tested first because get_ref throws on a value that is not a string. Without
        // a chosen model each row is FALSE, not NA.
        selected[k] = chosen.is_string() && chosen.get_ref<const std::string&>() == name;
    }
    DataFrame frame(models);
    frame.add("model", model);
    frame.add("criterion", criterion);
    frame.add("code", code);
    frame.add("estimator", estimator);
    frame.add("selected", selected);
    nameTask(frame, task, card);
    frame.attribute("tests", testsFrame(arrayOf(member(fields, "tests"))));
    const json& table = arrayOf(member(fields, "frequency_table"));
    DataFrame frequencies(rowsOf(table));
    frequencies.add("captures", integers(table, key("captures")));
    frequencies.add("chi_square", numbers(table, key("chi_square")));
    frequencies.add("df", integers(table, key("df")));
    frequencies.add("probability", numbers(table, key("probability")));
    frame.attribute("frequency_tests", frequencies.make({}));
    frame.attribute("statistics", statisticsColumns(member(fields, "statistics")).make({}));
    frame.attribute("selected_model", oneText(chosen));
    frame.attribute("best_model", oneText(member(fields, "best_model")));
    frame.attribute("second_model", oneText(member(fields, "second_model")));
    frame.attribute("suggested_estimator", oneText(member(fields, "suggested_estimator")));
    // Comparing the json value itself with true makes a missing, null or non-boolean field FALSE.
    // The attribute is therefore never NA, unlike a column made with logicals.
    frame.attribute("stopped", oneLogical(member(fields, "stopped") == true));
    frame.attribute("stop_reason", oneText(member(fields, "stop_reason")));
    return frame.make({"ortolan_selection"});
}

SEXP closureObject(const std::string& task, const std::string& card, const json& fields) {
    const json& table = arrayOf(member(fields, "frequency_table"));
    DataFrame frame(rowsOf(table));
    frame.add("captures", integers(table, key("captures")));
    frame.add("animals", integers(table, key("animals")));
    frame.add("span_sum", integers(table, key("span_sum")));
    frame.add("z", numbers(table, key("z")));
    frame.add("probability", numbers(table, key("probability")));
    nameTask(frame, task, card);
    // The overall test shares the names z and probability with two columns: the columns hold the
    // figures of each class of captures, the attributes those of the whole test.
    frame.attribute("z", oneNumber(member(fields, "z")));
    frame.attribute("probability", oneNumber(member(fields, "probability")));
    frame.attribute("occasions", oneInteger(member(fields, "t")));
    frame.attribute("stopped", oneLogical(member(fields, "stopped") == true));
    frame.attribute("stop_reason", oneText(member(fields, "stop_reason")));
    return frame.make({"ortolan_closure"});
}

// The simulation's table of point estimates or of interval lengths by
// model.
DataFrame simulationColumns(const json& rows, const char* count, const char* percent, const char* tallied) {
    DataFrame frame(rowsOf(rows));
    frame.add("model", texts(rows, key("model")));
    // The three names passed in serve both as the key in each row and as the column's name in R.
    // Point estimates and interval lengths can so share this layout while their counts are named
    // differently.
    frame.add(count, integers(rows, key(count)));
    frame.add(percent, numbers(rows, key(percent)));
    frame.add("failures", integers(rows, key("failures")));
    frame.add(tallied, integers(rows, key(tallied)));
    frame.add("mean", numbers(rows, key("mean")));
    frame.add("sd", numbers(rows, key("sd")));
    frame.add("lower", numbers(rows, key("lower")));
    frame.add("upper", numbers(rows, key("upper")));
    return frame;
}

SEXP simulationObject(const std::string& task, const std::string& card, const json& fields) {
    // The point estimates' table is the object itself.
    DataFrame frame =
        simulationColumns(arrayOf(member(fields, "point_estimates")), "selected", "percent_selected", "estimates");
    nameTask(frame, task, card);
    // Values whose shape is not fixed here go through toR whole instead of being taken apart field
    // by field.
    frame.attribute("structure", toR(member(fields, "structure")));
    frame.attribute("label", oneText(member(fields, "label")));
    frame.attribute("point_total", toR(member(fields, "point_total")));
    frame.attribute("interval_lengths", simulationColumns(arrayOf(member(fields, "interval_lengths")), "covered",
                                                          "percent_covered", "intervals")
                                            .make({}));
    frame.attribute("coverage_total", toR(member(fields, "coverage_total")));
    const json& sizes = member(fields, "test_sizes");
    // Without an array the attribute is not set at all, so R's attr() gives NULL. This differs
    // from the replicates below, which become a table without rows.
    if (sizes.is_array()) {
        DataFrame table(rowsOf(sizes));
        table.add("test", texts(sizes, key("test")));
        table.add("null_model", texts(sizes, key("null_model")));
        table.add("alternative_model", texts(sizes, key("alternative_model")));
        table.add("at_0.01", numbers(sizes, key("at_0.01")));
        table.add("at_0.05", numbers(sizes, key("at_0.05")));
        table.add("at_0.10", numbers(sizes, key("at_0.10")));
        frame.attribute("test_sizes", table.make({}));
    }
    const json& replicates = member(fields, "replicates");
    const json& nhat = arrayOf(member(replicates, "n_hat"));
    const json& covered = arrayOf(member(replicates, "covered"));
    // The replicates come as parallel arrays, one per column, and not as an array of rows. The
    // length of n_hat sets the row count, so the other arrays have to be equally long, and `self`
    // takes the elements as they are.
    DataFrame table(rowsOf(nhat));
    const auto self = [](const json& v) -> const json& { return v; };
    table.add("model", texts(arrayOf(member(replicates, "model")), self));
    table.add("n_hat", numbers(nhat, self));
    table.add("se", numbers(arrayOf(member(replicates, "se")), self));
    table.add("lower", numbers(arrayOf(member(replicates, "lower")), self));
    table.add("upper", numbers(arrayOf(member(replicates, "upper")), self));
    table.add("covered", logicals(covered, self));
    frame.attribute("replicates", table.make({}));
    // Kept as a double, so a count above 2147483647, the top of R's integer range, still comes
    // through.
    frame.attribute("replicates_run", oneNumber(member(replicates, "run")));
    return frame.make({"ortolan_simulation"});
}

// The spatial density fit: one row per parameter (D animals per hectare,
// g0, sigma metres, z of the hazard rate), the fit's figures, the mask's
// detection probabilities, the detection curve and the profile of D.
SEXP spatialObject(const std::string& task, const std::string& card, const json& fields) {
    const json& estimates = member(fields, "estimates");
    // The estimates are an object keyed by parameter, so they are gathered into an array of rows
    // that the column helpers can read. The copies only need to last until the columns are built.
    json rows = json::array();
    Rcpp::CharacterVector names;
    for (const char* parameter : {"D", "g0", "sigma", "z"}) {
        const json& e = member(estimates, parameter);
        // A parameter that the fit does not have is left out, not shown as NA. Both pushes come
        // after this test so that names and rows keep step: without z, the rows are D, g0 and
        // sigma.
        if (!e.is_object()) continue;
        rows.push_back(e);
        names.push_back(parameter);
    }
    DataFrame frame(rowsOf(rows));
    frame.add("parameter", names);
    frame.add("estimate", numbers(rows, key("estimate")));
    frame.add("se", numbers(rows, key("se")));
    frame.add("lower", numbers(rows, key("lower")));
    frame.add("upper", numbers(rows, key("upper")));
    frame.add("link", texts(rows, key("link")));
    nameTask(frame, task, card);
    frame.attribute("log_likelihood", oneNumber(member(fields, "log_likelihood")));
    frame.attribute("parameters", oneInteger(member(fields, "parameters")));
    frame.attribute("aicc", oneNumber(member(fields, "aicc")));
    frame.attribute("esa", oneNumber(member(fields, "esa")));
    frame.attribute("animals", oneInteger(member(member(fields, "data"), "animals")));
    frame.attribute("converged", oneLogical(member(fields, "converged") == true));
    frame.attribute("reason", oneText(member(fields, "reason")));
    const json& warnings = arrayOf(member(fields, "warnings"));
    frame.attribute("warnings", texts(warnings, [](const json& v) -> const json& { return v; }));
    frame.attribute("settings", toR(member(fields, "settings")));
    const json& points = arrayOf(member(member(fields, "mask"), "detection_probability"));
    DataFrame mask(rowsOf(points));
    mask.add("x", numbers(points, key("x")));
    mask.add("y", numbers(points, key("y")));
    mask.add("p", numbers(points, key("p")));
    frame.attribute("mask", mask.make({}));
    const json& curve = arrayOf(member(fields, "detection_curve"));
    DataFrame detection(rowsOf(curve));
    detection.add("distance", numbers(curve, key("distance")));
    detection.add("g", numbers(curve, key("g")));
    detection.add("lower", numbers(curve, key("lower")));
    detection.add("upper", numbers(curve, key("upper")));
    frame.attribute("detection_curve", detection.make({}));
    const json& profile = member(fields, "profile_interval");
    // The interval and its curve are attached together or not at all. A missing bound inside an
    // existing interval becomes NA, so the vector keeps its length of two.
    if (profile.is_object()) {
        frame.attribute("profile_interval", Rcpp::NumericVector::create(number(member(profile, "lower")),
                                                                        number(member(profile, "upper"))));
        // This `points` hides the mask's points of the outer scope; here it is the profile's
        // curve.
        const json& points = arrayOf(member(fields, "profile_curve"));
        DataFrame density(rowsOf(points));
        density.add("D", numbers(points, key("D")));
        density.add("log_likelihood", numbers(points, key("log_likelihood")));
        frame.attribute("profile", density.make({}));
    }
    return frame.make({"ortolan_spatial"});
}

// Bound k (0 lower, 1 upper) of an interval [lower, upper] of the
// document; null when the interval or the bound is not there.
auto bound(const char* interval, size_t k) {
    // Both arguments are captured by value, since the lambda is used after this call has returned.
    // For an interval [150.2, 210.9], k = 0 gives 150.2 and k = 1 gives 210.9.
    return [interval, k](const json& row) -> const json& {
        const json& i = member(row, interval);
        // The size test comes before the index because reading past the end of a const json array
        // is undefined. It limits k to 0 or 1.
        return i.is_array() && i.size() == 2 ? i[k] : NULL_VALUE;
    };
}

// The likelihood models: one row per model in the order the engine fitted
// them (AICc, its differences and the weights are within each likelihood,
// full and conditional), the model-averaged estimates of each likelihood
// and the parameters' estimates as attributes.
SEXP modelsObject(const std::string& task, const std::string& card, const json& fields) {
    const json& models = arrayOf(member(fields, "models"));
    DataFrame frame(rowsOf(models));
    frame.add("model", texts(models, key("model")));
    frame.add("likelihood", texts(models, key("likelihood")));
    frame.add("parameters", integers(models, key("parameters")));
    frame.add("log_likelihood", numbers(models, key("log_likelihood")));
    frame.add("aicc", numbers(models, key("aicc")));
    frame.add("delta_aicc", numbers(models, key("delta_aicc")));
    frame.add("weight", numbers(models, key("weight")));
    frame.add("n_hat", numbers(models, key("n_hat")));
    frame.add("se", numbers(models, key("se")));
    // Each interval of the document is split into two numeric columns; a model without the
    // interval gets NA in both.
    frame.add("lower", numbers(models, bound("lognormal_interval", 0)));
    frame.add("upper", numbers(models, bound("lognormal_interval", 1)));
    frame.add("profile_lower", numbers(models, bound("profile_interval", 0)));
    frame.add("profile_upper", numbers(models, bound("profile_interval", 1)));
    frame.add("converged", logicals(models, key("converged")));
    frame.add("note", texts(models, key("note")));
    nameTask(frame, task, card);
    const json& averages = member(fields, "model_average");
    json rows = json::array();
    Rcpp::CharacterVector kinds;
    for (const char* kind : {"full", "conditional"}) {
        // A null is pushed when a likelihood has no average, so there are two rows whatever was
        // fitted and the missing one shows NA. Skipping it would put `rows` out of step with
        // `kinds`.
        rows.push_back(member(averages, kind));
        kinds.push_back(kind);
    }
    DataFrame average(rowsOf(rows));
    average.add("likelihood", kinds);
    average.add("n_hat", numbers(rows, key("n_hat")));
    average.add("se", numbers(rows, key("se")));
    average.add("lower", numbers(rows, bound("lognormal_interval", 0)));
    average.add("upper", numbers(rows, bound("lognormal_interval", 1)));
    frame.attribute("averages", average.make({}));
    // Collects the nested estimates into one long table. Two models with 2 and 3 parameters give 5
    // rows, the first model's name standing in rows 1 and 2. A model without estimates adds none.
    Rcpp::CharacterVector model, name;
    Rcpp::NumericVector estimate, se;
    for (const json& m : models) {
        for (const json& p : arrayOf(member(m, "estimates"))) {
            model.push_back(text(member(m, "model")));
            name.push_back(text(member(p, "name")));
            estimate.push_back(number(member(p, "estimate")));
            se.push_back(number(member(p, "se")));
        }
    }
    // The row count is known only after the loops. Since each parameter pushes once to all four
    // vectors, the length of any one of them serves.
    DataFrame parameters(model.size());
    parameters.add("model", model);
    parameters.add("parameter", name);
    parameters.add("estimate", estimate);
    parameters.add("se", se);
    frame.attribute("estimates", parameters.make({}));
    frame.attribute("occasions", integerVector(member(fields, "occasion_list")));
    frame.attribute("animals", oneInteger(member(fields, "animals")));
    return frame.make({"ortolan_models"});
}

}  // namespace

SEXP taskObject(const std::string& task, const std::string& card, const json& fields, const TaskContext& context) {
    // Names are compared exactly, so a task spelled differently falls through to the generic list
    // at the end.
    if (task == "read captures") return capturesObject(task, card, fields);
    if (task == "model selection") return selectionObject(task, card, fields);
    if (task == "closure test") return closureObject(task, card, fields);
    if (task == "population estimate" || task == "read population") {
        const json& list = member(fields, "occasion_list");
        // The vector is a named local because a pointer to it is passed on and must stay valid
        // during the call. A missing list goes as nullptr, which keeps it apart from a list that
        // is present but empty. An element such as a string makes get throw.
        const std::vector<int32_t> occasions =
            list.is_array() ? list.get<std::vector<int32_t>>() : std::vector<int32_t>();
        return estimatesObject(task, card, estimatesOfDocument(fields), list.is_array() ? &occasions : nullptr,
                               context);
    }
    if (task == "simulate") return simulationObject(task, card, fields);
    if (task == "spatial density") return spatialObject(task, card, fields);
    if (task == "likelihood models") return modelsObject(task, card, fields);
    Rcpp::RObject other(toR(fields.is_object() ? fields : json::object()));
    // R's NULL cannot carry attributes, so an empty list takes its place before task, card and
    // class are set.
    if (other.isNULL()) other = Rcpp::List();
    other.attr("task") = Rcpp::CharacterVector::create(task);
    other.attr("card") = Rcpp::CharacterVector::create(card);
    other.attr("class") = "ortolan_task";
    return other;
}

SEXP resultsObject(const json& document) {
    const json& tasks = arrayOf(member(document, "tasks"));
    const auto n = static_cast<R_xlen_t>(tasks.size());
    Rcpp::List objects(n);
    Rcpp::CharacterVector names(n);
    // Filled as the loop advances, so each task is built with what the tasks before it left here.
    TaskContext context;
    // The messages of the run and of each task, in one table.
    Rcpp::IntegerVector messageTask, messageNumber;
    Rcpp::CharacterVector severity, messageText;
    // Appends one entry to each of the four vectors per message, which keeps them the same length
    // for the table made at the end. Values missing from a message become NA.
    const auto note = [&](const json& messages, int index) {
        for (const json& m : arrayOf(messages)) {
            messageTask.push_back(index);
            messageNumber.push_back(integer(member(m, "number")));
            severity.push_back(text(member(m, "severity")));
            messageText.push_back(text(member(m, "text")));
        }
    };
    // Messages of the run itself belong to no task, so they carry NA as their task and stand first
    // in the table.
    note(member(document, "messages"), NA_INTEGER);
    R_xlen_t i = 0;
    for (const json& entry : tasks) {
        const json& name = member(entry, "task");
        // A missing name or card becomes an empty string here, not NA, because taskObject takes
        // plain strings.
        const std::string task = name.is_string() ? name.get<std::string>() : "";
        const std::string card = member(entry, "card").is_string() ? member(entry, "card").get<std::string>() : "";
        // This must stay ahead of the context updates below: a task should see only the reads and
        // selections that ran before it, not its own.
        objects[i] = taskObject(task, card, entry, context);
        names[i] = textOf(task);
        // A read that gives no number of animals leaves the earlier figure in place.
        if (task == "read captures" && member(entry, "animals").is_number())
            context.animals = integer(member(entry, "animals"));
        // Points into the document, which outlives this local context and is not changed here, so
        // no copy is needed. A later selection replaces an earlier one.
        if (task == "model selection") context.selection = &entry;
        // Task numbers in the table count from 1 as R indexes do, so the entry at i = 0 is noted
        // as 1 and results[[1]] is the task that its messages name.
        note(member(entry, "messages"), static_cast<int>(i + 1));
        ++i;
    }
    objects.attr("names") = names;
    const json& program = member(document, "program");
    objects.attr("version") = oneText(member(program, "version"));
    objects.attr("deck") = oneText(member(document, "deck"));
    objects.attr("completed") = oneLogical(member(document, "completed") == true);
    objects.attr("reason") = oneText(member(document, "reason"));
    // Made after the loop, when the messages of the run and of the tasks are all in; without
    // messages it has no rows.
    DataFrame messages(messageTask.size());
    messages.add("task", messageTask);
    messages.add("number", messageNumber);
    messages.add("severity", severity);
    messages.add("text", messageText);
    objects.attr("messages") = messages.make({});
    objects.attr("class") = "ortolan_results";
    return objects;
}

}  // namespace ortolan::r
