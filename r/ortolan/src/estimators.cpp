#include <Rcpp.h>

#include "data_frame.h"
#include "engine/core/estimator_descriptions.h"

// The engine's table of population estimators, for the package's list of
// codes and its rows: the code of each, its model and its display name, in
// the order the engine runs them.
// [[Rcpp::export(.estimator_table)]]
SEXP estimatorTable() {
    const auto n = static_cast<R_xlen_t>(ortolan::ESTIMATOR_DESCRIPTIONS.size());
    Rcpp::CharacterVector code(n), model(n), estimator(n);
    R_xlen_t i = 0;
    for (const ortolan::EstimatorDescription& d : ortolan::ESTIMATOR_DESCRIPTIONS) {
        code[i] = std::string(d.code);
        model[i] = std::string(d.model);
        estimator[i] = std::string(d.name);
        ++i;
    }
    ortolan::r::DataFrame frame(n);
    frame.add("code", code);
    frame.add("model", model);
    frame.add("estimator", estimator);
    return frame.make({});
}

// The capture models by number, as model selection numbers them.
// [[Rcpp::export(.model_names)]]
Rcpp::CharacterVector modelNames() {
    Rcpp::CharacterVector names;
    for (std::string_view name : ortolan::CAPTURE_MODELS) names.push_back(std::string(name));
    return names;
}
