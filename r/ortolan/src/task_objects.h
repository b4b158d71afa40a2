#pragma once

#include <Rcpp.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ortolan::r {

// What the tasks run before a task tell about it: the animals that the
// last read of the captures gave, and the fields of the last model
// selection (whose suggested estimator the estimates mark when they are of
// the same occasions).
struct TaskContext {
    std::optional<int> animals;
    const nlohmann::ordered_json* selection = nullptr;
};

// The R object of one task, made from the fields its result value gives its
// entry in the results document (nothing else of the document), so that a
// function of the package and a document read from a file give the same
// objects (the estimates are read back into their values first, and made
// by estimatesObject, as the functions make them):
//   read captures        ortolan_captures   (the summary statistics by occasion)
//   model selection      ortolan_selection  (the eight models and their criteria)
//   closure test         ortolan_closure    (the classes of the number of captures)
//   population estimate,
//   read population      ortolan_estimates  (one row per estimator)
//   simulate             ortolan_simulation (the point estimates by model)
//   spatial density      ortolan_spatial    (D, g0, sigma and z of the fit)
//   likelihood models    ortolan_models     (one row per model, best AICc first)
// each a data frame with the class before "data.frame" and its other
// values as attributes; any other task is its fields as nested lists, of
// class ortolan_task. Each carries the task's name and card as attributes
// "task" and "card".
SEXP taskObject(const std::string& task, const std::string& card, const nlohmann::ordered_json& fields,
                const TaskContext& context);

// A whole results document as an ortolan_results object: the tasks' objects
// in deck order, named by task, with the run's program version, deck,
// completion, reason and messages as attributes.
SEXP resultsObject(const nlohmann::ordered_json& document);

}  // namespace ortolan::r
