#pragma once

#include <variant>

namespace ortolan {

// What each estimator's own method adds to its Estimate, beyond N-hat, SE
// and the intervals: the intermediate results its listing block shows.
using EstimateDetails = std::variant<std::monostate>;

}  // namespace ortolan
