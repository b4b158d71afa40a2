/*
 * Splits delimited text into fields and picks the delimiter from a header line. The splitter is
 * one pass with a single index: each round skips blanks, takes a quoted or a bare field, and then
 * stands on a separator or at the end of the line. Failures come back as a RecordError, success as
 * nullopt.
 */
#include "engine/data/csv_line.h"

#include <array>

namespace ortolan {

namespace {

// A tab that serves as the separator is not blank; skipping it would swallow empty fields in
// tab-separated lines.
bool isBlank(char c, char separator) { return (c == ' ' || c == '\t') && c != separator; }

// The error's column slot carries the 1-based field number here, not a character position.
RecordError fieldError(size_t field, std::string message) {
    return RecordError{static_cast<int32_t>(field), "", std::move(message)};
}

}  // namespace

std::optional<char> detectCsvSeparator(std::string_view header) {
    constexpr std::array<char, 3> candidates = {',', ';', '\t'};
    std::array<size_t, 3> counts{};
    bool quoted = false;
    for (char c : header) {
        // A doubled quote flips the flag twice, so it leaves the quoted state as it was.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        for (size_t k = 0; k < candidates.size(); ++k) {
            if (c == candidates[k]) ++counts[k];
        }
    }
    size_t best = 0;
    for (size_t k = 1; k < candidates.size(); ++k) {
        // The strict comparison keeps the earlier candidate on a tie: two commas and two
        // semicolons give a comma.
        if (counts[k] > counts[best]) best = k;
    }
    if (counts[best] == 0) return std::nullopt;
    return candidates[best];
}

std::optional<RecordError> splitCsvLine(std::string_view line, char separator, std::vector<CsvField>& fields) {
    fields.clear();
    size_t k = 0;
    for (;;) {
        const size_t number = fields.size() + 1;
        while (k < line.size() && isBlank(line[k], separator)) ++k;
        CsvField field;
        field.column = static_cast<int32_t>(k) + 1;
        if (k < line.size() && line[k] == '"') {
            for (++k;; ++k) {
                if (k >= line.size()) return fieldError(number, "The quoted text is not closed on its line.");
                if (line[k] != '"') {
                    field.text += line[k];
                } else if (k + 1 < line.size() && line[k + 1] == '"') {
                    // Both quotes of a pair are consumed here, one by this step and one by the
                    // loop, so "" adds a single quote.
                    field.text += '"';
                    ++k;
                } else {
                    ++k;
                    break;
                }
            }
            while (k < line.size() && isBlank(line[k], separator)) ++k;
            if (k < line.size() && line[k] != separator) {
                return fieldError(number, "Text follows the closing quote of the field.");
            }
        } else {
            const size_t start = k;
            while (k < line.size() && line[k] != separator) ++k;
            size_t end = k;
            while (end > start && isBlank(line[end - 1], separator)) --end;
            field.text.assign(line.substr(start, end - start));
        }
        fields.push_back(std::move(field));
        // The end is tested after the field is stored, so "a," yields two fields, the second
        // empty, and an empty line yields one empty field.
        if (k >= line.size()) return std::nullopt;
        ++k;  // the separator
    }
}

}  // namespace ortolan
