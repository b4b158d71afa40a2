#pragma once

#include <cstdint>
#include <span>

#include "engine/core/result_writer.h"

namespace ortolan {

// Prints a count vector F(1..K) as a bar chart for an 80-column page: the
// counts in a frequency line, a rule, and one line per level from the top
// down with a "*" under the last digit of each count that reaches it. At
// most 13 columns are shown; above 10 a scale line says how many counts each
// "*" stands for. The caller prints the chart's title line first.
void HISTGM(ResultWriter& out, std::span<const int32_t> F);

}  // namespace ortolan
