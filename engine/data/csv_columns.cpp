/*
 * Decides which CSV fields hold the identifier, the frequency and the occasions. readCsvHeader has
 * to run first: it resets the CsvColumns and fills the names, id and freq that
 * chooseOccasionColumns relies on. Both return no value on success and a RecordError otherwise;
 * after an error the occasion list may be partly filled.
 */
#include "engine/data/csv_columns.h"

#include <algorithm>
#include <cctype>

namespace ortolan {

namespace {

bool namedAs(const std::string& name, std::string_view word) {
    // The sizes are compared first because std::equal takes the length from `name` alone. Only
    // `name` is lower-cased, so `word` must be given in lower case.
    return name.size() == word.size() && std::equal(name.begin(), name.end(), word.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

bool isOccasionValue(const std::string& v) { return v == "0" || v == "1"; }

RecordError columnError(const CsvColumns& c, int32_t n, std::string message) {
    return RecordError{n, c.name(n), std::move(message)};
}

}  // namespace

std::string CsvColumns::name(int32_t n) const {
    return n >= 1 && static_cast<size_t>(n) <= names.size() ? names[n - 1] : std::string();
}

std::optional<RecordError> readCsvHeader(const std::vector<CsvField>& header, CsvColumns& columns) {
    columns = CsvColumns{};
    for (const CsvField& f : header) columns.names.push_back(f.text);
    const auto find = [&](std::string_view word) -> int32_t {
        for (size_t k = 0; k < columns.names.size(); ++k) {
            if (namedAs(columns.names[k], word)) return static_cast<int32_t>(k) + 1;
        }
        return 0;
    };
    const int32_t id = find("id");
    columns.id = id != 0 ? id : 1;
    columns.freq = find("freq");
    // This happens when no column is named "id" and the first is "freq", as in "freq,a,b": the
    // identifier falls back to column 1. A missing freq column is 0 and cannot match.
    if (columns.freq == columns.id) {
        return columnError(columns, columns.freq,
                           "The first column is the freq column; name the identifier column id.");
    }
    return std::nullopt;
}

std::optional<RecordError> chooseOccasionColumns(CsvColumns& columns, const std::vector<int32_t>& named,
                                                 const std::vector<CsvField>& firstRecord, int32_t t) {
    const auto width = static_cast<int32_t>(columns.names.size());
    columns.occasions.clear();
    if (!named.empty()) {
        for (int32_t n : named) {
            if (n > width) {
                return RecordError{0, "", "columns= names column " + std::to_string(n) + ", but the header has " +
                                              std::to_string(width) + "."};
            }
            if (n == columns.id || n == columns.freq) {
                return columnError(columns, n, "columns= names the " +
                                                   std::string(n == columns.id ? "identifier" : "freq") +
                                                   " column as an occasion.");
            }
            if (std::find(columns.occasions.begin(), columns.occasions.end(), n) != columns.occasions.end()) {
                return columnError(columns, n, "columns= names this column twice.");
            }
            // The order given on the task card is kept, so columns 5 and 3 become occasions 1 and
            // 2.
            columns.occasions.push_back(n);
        }
        return std::nullopt;
    }

    // A first record shorter than the header gives null for the fields it lacks, and these count
    // as holding no occasion value.
    const auto value = [&](int32_t n) -> const std::string* {
        return static_cast<size_t>(n) <= firstRecord.size() ? &firstRecord[n - 1].text : nullptr;
    };
    // The first loop finds where the run starts, the second collects it. With the header
    // id,sex,freq,a,b,c, the record x,m,1,0,1,1 and t = 2, "m" is passed over, freq is skipped
    // although it holds 1, and columns 4 and 5 are taken; t = 0 would take column 6 too.
    int32_t n = columns.id + 1;
    for (; n <= width; ++n) {
        if (n != columns.freq && value(n) != nullptr && isOccasionValue(*value(n))) break;
    }
    for (; n <= width && (t == 0 || static_cast<int32_t>(columns.occasions.size()) < t); ++n) {
        // A freq column within the run is stepped over without ending it.
        if (n == columns.freq) continue;
        if (value(n) == nullptr || !isOccasionValue(*value(n))) break;
        columns.occasions.push_back(n);
    }
    if (columns.occasions.empty()) {
        return RecordError{0, "", "No column after the identifier column holds 0 or 1 on the first record."};
    }
    // Just the first run is considered; when it is shorter than t, the search does not go on to a
    // later one, and the error points at the column where the run starts.
    if (t > 0 && static_cast<int32_t>(columns.occasions.size()) < t) {
        const size_t found = columns.occasions.size();
        return columnError(columns, columns.occasions.front(),
                           "Only " + std::to_string(found) +
                               (found == 1 ? " column from here holds" : " adjacent columns from here hold") +
                               " 0 or 1 on the first record, not " + std::to_string(t) +
                               "; columns= can name the occasion columns.");
    }
    return std::nullopt;
}

}  // namespace ortolan
