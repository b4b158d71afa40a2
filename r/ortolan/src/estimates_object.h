#pragma once

#include <Rcpp.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/estimators/estimate.h"
#include "task_objects.h"

namespace ortolan::r {

// The ortolan_estimates object of a population-estimate task (the
// occasions it used; none for task read population): one row per
// estimator, made from the estimates' values, with the numbers the results
// document gives them (a 32-bit real as the shortest decimal that reads
// back as the same real). A document's entry is read back into these
// values first (estimatesOfDocument), so that a function of the package
// and a document read from a file give the same object; the values are
// built here, and not the document's fields, because the profile curves
// of the likelihood estimators cost several times the engine's own work
// for a small analysis as document fields.
SEXP estimatesObject(const std::string& task, const std::string& card, const std::vector<Estimate>& estimates,
                     const std::vector<int32_t>* occasions, const TaskContext& context);

// The estimates of a task's entry in a results document, as the values
// the engine held: an entry whose code is none of the engine's is an R
// error.
std::vector<Estimate> estimatesOfDocument(const nlohmann::ordered_json& fields);

}  // namespace ortolan::r
