#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result_writer.h"

namespace ortolan {

// Rows of fields as the Darroch and removal estimators print their data: the
// prefix and the first PER_LINE fields on one line, then PER_LINE to a line
// after INDENT blanks, MAX_LINES lines at most (further fields are not
// shown). A row without fields is the prefix alone. Returns the lines written.
int32_t writeFieldRows(ResultWriter& out, std::string_view prefix, const std::vector<std::string>& fields,
                       int32_t PER_LINE, int32_t INDENT, int32_t MAX_LINES);

// The three data lines of the removal estimators and the first of Darroch's:
// " Occasion           j= " and 1..t, each I4, 14 to a line, continuation
// lines after 23 blanks, three lines at most; likewise a labelled count row.
inline constexpr int32_t DATA_PER_LINE = 14;
inline constexpr int32_t DATA_INDENT = 23;
inline constexpr int32_t DATA_MAX_LINES = 3;

void writeOccasionRow(ResultWriter& out, int32_t t);
void writeCountRow(ResultWriter& out, std::string_view label, const std::vector<int32_t>& counts);

}  // namespace ortolan
