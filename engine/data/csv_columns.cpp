/*
 * Works out which columns of a CSV file hold the identifier, the frequency, the covariates and the
 * occasions. readCsvHeader must run first: it clears the CsvColumns and fills in everything the
 * header alone can settle. chooseOccasionColumns then adds the occasions, either from the numbers
 * given or from the contents of the first record, and relies on the earlier roles to keep those
 * columns out. Column numbers count from 1 throughout, and an error with column 0 belongs to no
 * single column.
 */
#include "engine/data/csv_columns.h"

#include <algorithm>
#include <cctype>

namespace ortolan {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because tolower is undefined for negative values, which a plain
               // char can have for bytes above 127.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The text must match exactly, so "1.0" or "01" is not an occasion value.
bool isOccasionValue(const std::string& v) { return v == "0" || v == "1"; }

RecordError columnError(const CsvColumns& c, int32_t n, std::string message) {
    return RecordError{n, c.name(n), std::move(message)};
}

bool contains(const std::vector<int32_t>& list, int32_t n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

// The columns the header names so, in order.
std::vector<int32_t> columnsNamed(const CsvColumns& c, std::string_view name) {
    std::vector<int32_t> found;
    for (size_t k = 0; k < c.names.size(); ++k) {
        if (sameName(c.names[k], name)) found.push_back(static_cast<int32_t>(k) + 1);
    }
    return found;
}

// Needs c.id and c.freq to be set already, since it refuses those columns as covariates. The order
// of the names is kept in c.covariates and decides the order of each animal's values.
std::optional<RecordError> readCovariates(const std::vector<std::string>& names, CsvColumns& c) {
    for (const std::string& name : names) {
        const std::vector<int32_t> found = columnsNamed(c, name);
        const std::string named = "covariates= names '" + name + "'";
        if (found.empty()) return RecordError{0, "", named + ", but the header names no such column."};
        if (found.size() > 1) {
            // The error points at the second of the columns with this name; the message gives both
            // numbers.
            return columnError(c, found[1],
                               named + ", which the header names more than once (columns " + std::to_string(found[0]) +
                                   " and " + std::to_string(found[1]) + ").");
        }
        const int32_t n = found.front();
        if (n == c.id || n == c.freq) {
            return columnError(c, n, named + ", the " + std::string(n == c.id ? "identifier" : "freq") + " column.");
        }
        // Comparing column numbers rather than names also catches a repeat in another case, such
        // as "sex,Sex".
        if (contains(c.covariates, n)) return columnError(c, n, named + " twice.");
        c.covariates.push_back(n);
    }
    return std::nullopt;
}

}  // namespace

std::string CsvColumns::name(int32_t n) const {
    return n >= 1 && static_cast<size_t>(n) <= names.size() ? names[n - 1] : std::string();
}

bool CsvColumns::isFreqOrCovariate(int32_t n) const { return n == freq || contains(covariates, n); }

std::optional<RecordError> readCsvHeader(const std::vector<CsvField>& header,
                                         const std::vector<std::string>& covariates, CsvColumns& columns) {
    columns = CsvColumns{};
    for (const CsvField& f : header) columns.names.push_back(f.text);
    const std::vector<int32_t> id = columnsNamed(columns, "id");
    const std::vector<int32_t> freq = columnsNamed(columns, "freq");
    // Without a column named id the first one serves; when several have the name, the leftmost is
    // taken.
    columns.id = id.empty() ? 1 : id.front();
    columns.freq = freq.empty() ? 0 : freq.front();
    // This happens only when no column is named id and the first is named freq. A missing freq
    // column is 0 and so cannot equal the identifier's number.
    if (columns.freq == columns.id) {
        return columnError(columns, columns.freq,
                           "The first column is the freq column; name the identifier column id.");
    }
    return readCovariates(covariates, columns);
}

std::optional<RecordError> chooseOccasionColumns(CsvColumns& columns, const std::vector<int32_t>& named,
                                                 const std::vector<CsvField>& firstRecord, int32_t t) {
    const auto width = static_cast<int32_t>(columns.names.size());
    // Cleared so that a new choice does not add to an earlier one.
    columns.occasions.clear();
    columns.inferred = named.empty();
    if (!named.empty()) {
        // The columns are kept in the order they are named, not in file order, and t plays no part
        // on this branch.
        for (int32_t n : named) {
            if (n > width) {
                return RecordError{0, "",
                                   "columns= names column " + std::to_string(n) + ", but the header has " +
                                       std::to_string(width) + "."};
            }
            if (n == columns.id || columns.isFreqOrCovariate(n)) {
                const char* what = n == columns.id ? "identifier" : n == columns.freq ? "freq" : "covariate";
                return columnError(columns, n, "columns= names the " + std::string(what) + " column as an occasion.");
            }
            if (contains(columns.occasions, n)) return columnError(columns, n, "columns= names this column twice.");
            columns.occasions.push_back(n);
        }
        return std::nullopt;
    }

    // The candidates: the columns after the identifier column, neither freq
    // nor a covariate; the run is the block of them around the first that
    // holds 0 or 1, over those that hold 0, 1 or nothing.
    const auto value = [&](int32_t n) -> const std::string& { return firstRecord[n - 1].text; };
    std::vector<int32_t> candidates;
    // Leaving out freq and covariate columns closes the gap they make: with freq in column 3,
    // columns 2 and 4 count as adjacent.
    for (int32_t n = columns.id + 1; n <= width && static_cast<size_t>(n) <= firstRecord.size(); ++n) {
        if (!columns.isFreqOrCovariate(n)) candidates.push_back(n);
    }
    const auto first =
        std::find_if(candidates.begin(), candidates.end(), [&](int32_t n) { return isOccasionValue(value(n)); });
    if (first == candidates.end()) {
        return RecordError{0, "", "No column after the identifier column holds 0 or 1 on the first record."};
    }
    const auto fits = [&](int32_t n) { return isOccasionValue(value(n)) || value(n).empty(); };
    // No candidate before first holds 0 or 1, so this walk back crosses only empty cells. If
    // columns 2 to 6 hold north, nothing, 1, 0 and x, first is column 4, begin moves back to 3,
    // and the run is 3, 4, 5.
    auto begin = first;
    while (begin != candidates.begin() && fits(*(begin - 1))) --begin;
    for (auto n = begin; n != candidates.end() && fits(*n); ++n) {
        // Columns beyond the first t are left out without an error; in the example above t = 2
        // keeps columns 3 and 4.
        if (t > 0 && static_cast<int32_t>(columns.occasions.size()) == t) break;
        columns.occasions.push_back(*n);
    }
    // The run holds at least the column that first found, so front() below has an element to
    // return.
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
