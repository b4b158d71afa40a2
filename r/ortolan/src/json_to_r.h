#pragma once

#include <Rcpp.h>

#include <nlohmann/json.hpp>

namespace ortolan::r {

// A JSON value as an R value: an object is a named list, an array of
// numbers, of texts or of logicals (nulls among them becoming NA) an atomic
// vector (integer when every number is a whole number that R's integers
// hold), any other array a list, null NULL.
SEXP toR(const nlohmann::ordered_json& value);

}  // namespace ortolan::r
