/*
 * Reads capture histories from a CSV file, one record for each call of next. The first line that
 * is not blank is the header; it settles the separator and the column names, and until then
 * separator_ is empty. The first record with any content then fixes the occasion columns, which
 * hold for the rest of the file. Each record is split, checked for width and turned into a
 * HistoryRecord, and the first problem met is returned as an error naming its column where there
 * is one.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/data/capture_store.h"
#include "engine/data/csv_columns.h"
#include "engine/data/csv_line.h"
#include "engine/data/history_readers.h"

namespace ortolan {

namespace {

bool isBlankLine(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

bool allEmpty(const std::vector<CsvField>& fields) {
    return std::all_of(fields.begin(), fields.end(), [](const CsvField& f) { return f.text.empty(); });
}

// A field's text for a message, shortened when long.
std::string shown(const std::string& text) {
    constexpr size_t LONGEST = 24;
    return "'" + (text.size() <= LONGEST ? text : text.substr(0, LONGEST) + "...") + "'";
}

// A number as a spreadsheet writes it: an optional sign, digits with a
// decimal point and an optional exponent; in a file whose separator is not
// the comma, a decimal comma as well. Finite values only.
std::optional<double> covariateValue(std::string text, char separator) {
    // With a semicolon as separator "3,5" becomes 3.5. A text that already has a point keeps its
    // commas, so "1.234,5" is refused below, not read with a thousands separator.
    if (separator != ',' && text.find('.') == std::string::npos) std::replace(text.begin(), text.end(), ',', '.');
    std::string_view number = text;
    // from_chars takes a minus sign but no plus sign, so the plus is removed here. "+-3" would
    // otherwise pass as -3.
    if (number.starts_with('+')) {
        number.remove_prefix(1);
        if (number.starts_with('-')) return std::nullopt;
    }
    double value = 0.0;
    const char* const end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value, std::chars_format::general);
    // Requiring stop to reach the end refuses texts such as "12kg", and isfinite refuses the "inf"
    // and "nan" that from_chars accepts.
    if (number.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string plural(size_t n, const std::string& word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

// Reads forward only and carries its state from one call of next to the next, so the order of the
// calls is the order of the file.
class CsvReader final : public HistoryReader {
public:
    CsvReader(RecordSource& source, int32_t t, std::vector<int32_t> named, std::vector<std::string> covariates)
        : HistoryReader(t), source_(source), named_(std::move(named)), covariateNames_(std::move(covariates)) {}

    // Loops until it has a record, an error or the end of the source; blank lines and rows of
    // empty fields are passed over without returning.
    HistoryRead next() override {
        HistoryRead out;
        std::string line;
        while (source_.take(line)) {
            out.record = source_.recordsTaken();
            // Done before the header is split, as the mark would otherwise become part of the
            // first column's name and an "id" there would not be recognised.
            if (out.record == 1) dropByteOrderMark(line);
            if (!separator_) {
                if (isBlankLine(line)) continue;
                if (auto error = readHeader(line)) return failed(out, *error);
                continue;
            }
            // The split knows only the field's number; named adds the column name, which is
            // possible now that the header has been read.
            if (auto error = splitCsvLine(line, *separator_, fields_)) return failed(out, named(*error));
            // Comes before the width check, so a row of bare separators is skipped whatever its
            // number of fields.
            if (allEmpty(fields_)) continue;
            if (auto error = checkWidth()) return failed(out, *error);
            // Empty only until the first record with content has been seen, because a successful
            // choice leaves at least one column.
            if (columns_.occasions.empty()) {
                if (auto error = chooseOccasionColumns(columns_, named_, fields_, t_)) return failed(out, *error);
                const int32_t first = columns_.occasions.front();
                const auto count = static_cast<int32_t>(columns_.occasions.size());
                // Above 18 occasions the advice is to choose fewer columns; otherwise the count
                // may be wrong because of the columns picked, so the hint is to name them.
                const std::string hint = count > MAX_OCCASIONS ? " Choose " + std::to_string(MAX_OCCASIONS) +
                                                                     " of them with columns= or occasions=."
                                                               : " columns= can name the occasion columns.";
                if (auto error = takeOccasions(count, first, columns_.name(first), hint)) return failed(out, *error);
            }
            if (auto error = readRecord(out.animal)) return failed(out, *error);
            out.status = HistoryRead::Status::Record;
            ++records_;
            return out;
        }
        // Tells a source without records from the normal end after at least one. The record number
        // goes back to 0 because the message concerns the source as a whole.
        if (records_ == 0) {
            out.record = 0;
            out.status = HistoryRead::Status::NoRecords;
            out.error.message = separator_ ? "No record follows the header." : "It holds neither a header nor records.";
            return out;
        }
        out.status = HistoryRead::Status::End;
        return out;
    }

    // Null until the header has been read without error. The pointer refers to a member, so it is
    // valid only as long as the reader, and the occasions in it are still empty before the first
    // record.
    const CsvColumns* csvColumns() const override { return separator_ ? &columns_ : nullptr; }
    std::vector<std::string> covariateNames() const override {
        std::vector<std::string> names;
        if (separator_) {
            // Gives the names as the header spells them, which may differ in case from those in
            // covariates=.
            for (int32_t n : columns_.covariates) names.push_back(columns_.name(n));
        }
        return names;
    }

private:
    RecordError named(RecordError error) const {
        error.columnName = columns_.name(error.column);
        return error;
    }

    std::optional<RecordError> readHeader(const std::string& line) {
        const std::optional<char> separator = detectCsvSeparator(line);
        if (!separator) {
            return RecordError{0, "", "The header row names no columns: no comma, semicolon or tab separates them."};
        }
        if (auto error = splitCsvLine(line, *separator, fields_)) return error;
        if (auto error = readCsvHeader(fields_, covariateNames_, columns_)) return error;
        // Set last, since a separator tells the other methods that columns_ is complete; a header
        // that fails leaves it empty.
        separator_ = separator;
        return std::nullopt;
    }

    // Every record has as many fields as the header names columns.
    std::optional<RecordError> checkWidth() const {
        const size_t width = columns_.names.size(), fields = fields_.size();
        if (fields == width) return std::nullopt;
        // Points at the first field that is missing or too many: 3 fields under 5 names give
        // column 4, and 6 fields give column 6, which has no name. Once this check has passed,
        // every column number of the header is a valid index into fields_.
        const auto column = static_cast<int32_t>(std::min(fields, width) + 1);
        return named(RecordError{
            column, "",
            "The record has " + plural(fields, "field") + "; the header names " + plural(width, "column") + "."});
    }

    std::optional<RecordError> readRecord(HistoryRecord& r) const {
        const auto text = [&](int32_t n) -> const std::string& { return fields_[n - 1].text; };
        // Starts from a fresh record, so nothing carries over from the previous one and without a
        // freq column the frequency keeps its default.
        r = HistoryRecord{};
        r.id = text(columns_.id);
        r.history.reserve(columns_.occasions.size());
        for (int32_t n : columns_.occasions) {
            // An empty cell is accepted when the occasion columns are searched for, so it can turn
            // up here even on the first record.
            if (text(n).empty()) return named(RecordError{n, "", "The occasion is empty; only 0 or 1 is allowed."});
            if (text(n) != "0" && text(n) != "1") {
                return named(RecordError{n, "", "The occasion holds " + shown(text(n)) + "; only 0 or 1 is allowed."});
            }
            // Adds one character per occasion in the order of columns_.occasions, so columns=
            // given as 4,3 puts column 4 first in the history.
            r.history += text(n);
        }
        r.historyColumn = columns_.occasions.front();
        for (int32_t n : columns_.covariates) {
            const std::optional<double> value = covariateValue(text(n), *separator_);
            if (!value) {
                return named(RecordError{n, "",
                                         text(n).empty()
                                             ? "The covariate is empty; it must hold a number."
                                             : "The covariate holds " + shown(text(n)) + ", which is not a number."});
            }
            r.covariates.push_back(*value);
        }
        if (columns_.freq != 0) {
            r.frequencyColumn = columns_.freq;
            if (!parseWholeNumber(text(columns_.freq), r.frequency)) {
                return named(RecordError{columns_.freq, "",
                                         "The frequency " + shown(text(columns_.freq)) + " is not a whole number."});
            }
            // Zero passes this check; only negative frequencies are refused.
            if (r.frequency < 0) {
                return named(RecordError{columns_.freq, "",
                                         "The frequency " + std::to_string(r.frequency) +
                                             " is negative: animals removed at capture do not belong in a "
                                             "closed population."});
            }
        }
        return std::nullopt;
    }

    // Held by reference, so the source must outlive the reader.
    RecordSource& source_;
    std::vector<int32_t> named_;
    std::vector<std::string> covariateNames_;
    std::optional<char> separator_;
    CsvColumns columns_;
    // The fields of the line being read, overwritten by each split, the header's included.
    std::vector<CsvField> fields_;
    int64_t records_ = 0;  // records handed out
};

}  // namespace

// t is passed on to the search for occasion columns, where a value of 0 or less means that the
// number of occasions is not known beforehand.
std::unique_ptr<HistoryReader> makeCsvReader(RecordSource& source, int32_t t, std::vector<int32_t> columns,
                                             std::vector<std::string> covariates) {
    return std::make_unique<CsvReader>(source, t, std::move(columns), std::move(covariates));
}

}  // namespace ortolan
