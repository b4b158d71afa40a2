#pragma once

#include <Rcpp.h>

#include <cstdint>
#include <vector>

namespace ortolan::r {

// The `occasions` argument of the analysis functions as occasion numbers:
// NULL for all (none listed), whole numbers as they are, or one text in the
// syntax of the card language's occasion lists ("1-5,7", "1-10/3"), read
// by the engine's list parser. The engine checks the numbers against the
// data when it runs the request.
std::vector<int32_t> occasionsFromR(SEXP occasions);

}  // namespace ortolan::r
