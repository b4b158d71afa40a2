// The entry of the package's analysis functions: an analysis asked for as R
// values is run by the engine as a typed request (no deck text is written in
// R), and the object of the task asked for comes back, made from that one
// task's result value, with the engine's messages and, when the run ended
// early, its reason and listing.

#include <Rcpp.h>

#include <string>
#include <variant>
#include <vector>

#include "capture_rows_from_r.h"
#include "engine/analysis_request.h"
#include "engine/core/errprt.h"
#include "engine/results/json_numbers.h"
#include "engine/results/task_fields.h"
#include "engine/run_in_memory.h"
#include "estimates_object.h"
#include "listing_lines.h"
#include "occasions_from_r.h"
#include "run_watched.h"
#include "task_objects.h"

namespace {

using ortolan::AnalysisTask;

std::vector<std::string> texts(SEXP x, const char* what) {
    if (x == R_NilValue) return {};
    if (TYPEOF(x) != STRSXP) Rcpp::stop(std::string(what) + " must be texts");
    std::vector<std::string> out;
    for (R_xlen_t i = 0; i < Rf_xlength(x); ++i) {
        if (STRING_ELT(x, i) == NA_STRING) Rcpp::stop(std::string(what) + " must not be NA");
        out.emplace_back(Rf_translateCharUTF8(STRING_ELT(x, i)));
    }
    return out;
}

// The task asked for, and the name the engine's journal gives it.
struct TaskAsked {
    AnalysisTask task;
    std::string name;
};

TaskAsked taskAsked(const std::string& kind, SEXP estimators, SEXP models, SEXP occasions) {
    std::vector<int32_t> list = ortolan::r::occasionsFromR(occasions);
    if (kind == "estimate") {
        return {ortolan::EstimateTask{texts(estimators, "`estimators`"), std::move(list)}, "population estimate"};
    }
    if (kind == "select") return {ortolan::SelectionTask{std::move(list)}, "model selection"};
    if (kind == "closure") return {ortolan::ClosureTask{std::move(list)}, "closure test"};
    if (kind == "models") return {ortolan::ModelsTask{texts(models, "`models`"), std::move(list)}, "likelihood models"};
    Rcpp::stop("no analysis is called \"" + kind + "\"");
}

// The index of the last task of that name in the run's journal.
std::optional<size_t> lastTask(const ortolan::RunInMemory& run, const std::string& name) {
    std::optional<size_t> found;
    for (size_t i = 0; i < run.tasks.size(); ++i) {
        if (run.tasks[i].task == name) found = i;
    }
    return found;
}

// What the tasks before task `index` tell about it.
ortolan::r::TaskContext contextOf(const ortolan::RunInMemory& run, size_t index, nlohmann::ordered_json& selection) {
    ortolan::r::TaskContext context;
    for (size_t i = 0; i < index; ++i) {
        const ortolan::TaskResult& result = run.results.at(i);
        if (const auto* summary = std::get_if<ortolan::CaptureSummary>(&result)) context.animals = summary->animals;
        if (const auto* chosen = std::get_if<ortolan::ModelSelection>(&result)) {
            selection = ortolan::taskFields(*chosen);
            context.selection = &selection;
        }
    }
    return context;
}

}  // namespace

// [[Rcpp::export(.analyse, rng = false)]]
Rcpp::List analyse(SEXP histories, SEXP ids, SEXP freq, SEXP covariates, std::string kind, SEXP estimators, SEXP models,
                   SEXP occasions, int workers) {
    ortolan::AnalysisRequest request;
    request.captures = ortolan::r::captureRowsFromR(histories, ids, freq, covariates);
    TaskAsked asked = taskAsked(kind, estimators, models, occasions);
    request.tasks.push_back(std::move(asked.task));
    request.workers = workers;
    // A request the engine refuses (RequestRefused) is an R error with its
    // reason, through the Rcpp wrapper, as any exception. The fits of the
    // likelihood models can run long, and run watched for an interrupt;
    // the other tasks end within milliseconds on the largest data the
    // engine holds (500 animals), sooner than an interrupt is looked at, so
    // they run on R's thread without the cost of starting another (about
    // ten times that of the engine's work for a small analysis).
    const auto runRequest = [&](const ortolan::StopRequest* stop) {
        request.stop = stop;
        return ortolan::runInMemory(request, false);
    };
    const bool mayRunLong = kind == "models";
    const ortolan::RunInMemory run = mayRunLong ? ortolan::r::runWatched(runRequest) : runRequest(nullptr);

    Rcpp::CharacterVector warnings, errors;
    const auto take = [&](const std::vector<ortolan::MessageRecord>& messages) {
        for (const ortolan::MessageRecord& m : messages) {
            const std::string text = ortolan::jsonText(m.text);
            (m.level == ortolan::WARNING ? warnings : errors).push_back(Rf_mkCharCE(text.c_str(), CE_UTF8));
        }
    };
    take(run.messages);
    for (const ortolan::TaskRecord& t : run.tasks) take(t.messages);

    Rcpp::RObject value;
    if (const std::optional<size_t> index = lastTask(run, asked.name)) {
        const ortolan::TaskResult& result = run.results.at(*index);
        if (!std::holds_alternative<std::monostate>(result)) {
            nlohmann::ordered_json selection;
            const ortolan::r::TaskContext context = contextOf(run, *index, selection);
            const std::string card = ortolan::jsonText(run.tasks[*index].card);
            if (const auto* estimates = std::get_if<ortolan::PopulationEstimates>(&result)) {
                value =
                    ortolan::r::estimatesObject(asked.name, card, estimates->estimates, &estimates->occasions, context);
            } else {
                value = ortolan::r::taskObject(asked.name, card, ortolan::taskFields(result), context);
            }
        }
    }
    const bool failed = run.failure.has_value() || errors.size() > 0;
    return Rcpp::List::create(
        Rcpp::Named("value") = value, Rcpp::Named("warnings") = warnings, Rcpp::Named("errors") = errors,
        Rcpp::Named("failure") =
            run.failure ? Rcpp::RObject(Rcpp::CharacterVector::create(*run.failure)) : Rcpp::RObject(),
        Rcpp::Named("listing") = failed ? Rcpp::RObject(ortolan::r::listingLines(run.listing)) : Rcpp::RObject());
}
