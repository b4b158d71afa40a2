#pragma once

// Lines of a spreadsheet exported as CSV: fields separated by a comma, a
// semicolon or a tab. A field may be quoted with double quotes; it may then
// hold the separator, and a doubled quote inside it stands for one quote.
// Blanks around a field are not part of it (nor around a quoted field).
// A field cannot run over the end of its line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/record_error.h"

namespace ortolan {

struct CsvField {
    std::string text;
    int32_t column = 0;  // 1-based character column where the field starts
};

// The separator of a header line: whichever of comma, semicolon and tab
// occurs most often outside quotes (in that order when as often); nothing
// when none occurs.
std::optional<char> detectCsvSeparator(std::string_view header);

// Splits one line into its fields. An unclosed quote, or text after a
// closing quote, is an error naming the field's number.
std::optional<RecordError> splitCsvLine(std::string_view line, char separator, std::vector<CsvField>& fields);

}  // namespace ortolan
