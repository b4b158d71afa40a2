#pragma once

#include "engine/results/report/section.h"

namespace ortolan::report {

// Every member of the task entry that is a chi-square test (an object with
// "chi_square"), as one table; those members are taken.
void chiSquareTests(Section& section, const std::string& caption);

}  // namespace ortolan::report
