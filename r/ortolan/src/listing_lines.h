#pragma once

#include <Rcpp.h>

#include <string>

namespace ortolan::r {

// The listing's lines, without their line ends, as UTF-8 strings.
Rcpp::CharacterVector listingLines(const std::string& listing);

}  // namespace ortolan::r
