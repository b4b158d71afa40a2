/*
 * Reads capture histories from a table whose first line that is not blank is the header. The
 * reader moves through stages: the header fixes the separator and the column layout, the first
 * record with content fixes the occasion columns and, if still open, the number of occasions, and
 * from then on each call to next() turns one line into a HistoryRecord. What the early stages find
 * is kept in members for the calls that follow. Errors are returned in the HistoryRead, already
 * tied to their record number.
 */
#include <algorithm>
#include <string>

#include "engine/data/csv_columns.h"
#include "engine/data/csv_line.h"
#include "engine/data/history_readers.h"

namespace ortolan {

namespace {

// Serves the lines before the header, when no separator is known yet and the line cannot be split.
bool isBlankLine(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Catches rows that hold nothing but separators, such as ",,,", as well as blank lines, which
// split into one empty field.
bool allEmpty(const std::vector<CsvField>& fields) {
    return std::all_of(fields.begin(), fields.end(), [](const CsvField& f) { return f.text.empty(); });
}

// A field's text for a message, shortened when long.
std::string shown(const std::string& text) {
    constexpr size_t LONGEST = 24;
    return "'" + (text.size() <= LONGEST ? text : text.substr(0, LONGEST) + "...") + "'";
}

class CsvReader final : public HistoryReader {
public:
    CsvReader(RecordSource& source, int32_t t, std::vector<int32_t> named)
        : HistoryReader(t), source_(source), named_(std::move(named)) {}

    HistoryRead next() override {
        HistoryRead out;
        std::string line;
        while (source_.take(line)) {
            // Set before anything can fail, because failed() leaves the record number as it finds
            // it.
            out.record = source_.recordsTaken();
            // The mark must go before the line is tested or split, or its bytes would become part
            // of the first header name.
            if (out.record == 1) dropByteOrderMark(line);
            if (!separator_) {
                if (isBlankLine(line)) continue;
                if (auto error = readHeader(line)) return failed(out, *error);
                continue;
            }
            if (auto error = splitCsvLine(line, *separator_, fields_)) return failed(out, named(*error));
            if (allEmpty(fields_)) continue;
            // Runs for the first record with content, whose fields chooseOccasionColumns receives
            // along with the header's columns and those named by the caller.
            if (columns_.occasions.empty()) {
                if (auto error = chooseOccasionColumns(columns_, named_, fields_, t_)) return failed(out, *error);
                const int32_t first = columns_.occasions.front();
                const auto count = static_cast<int32_t>(columns_.occasions.size());
                // Leaves t_ alone when it is already set; otherwise the number of occasion columns
                // becomes t_, and a count out of range is reported against the first of them.
                if (auto error = takeOccasions(count, first, columns_.name(first))) return failed(out, *error);
            }
            if (auto error = readRecord(out.animal)) return failed(out, *error);
            out.status = HistoryRead::Status::Record;
            return out;
        }
        out.status = HistoryRead::Status::End;
        return out;
    }

private:
    // Adds the header's name for the field number in error.column, so that the message can point
    // to a column by name.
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
        if (auto error = readCsvHeader(fields_, columns_)) return error;
        // Stored last, once the header has been split and read without error, since next() takes a
        // set separator to mean that columns_ is ready.
        separator_ = separator;
        return std::nullopt;
    }

    std::optional<RecordError> readRecord(HistoryRecord& r) {
        const auto width = static_cast<int32_t>(columns_.names.size());
        const auto fields = static_cast<int32_t>(fields_.size());
        // Surplus fields are accepted while they are empty, as with trailing separators; the first
        // one with text is an error.
        for (int32_t n = width + 1; n <= fields; ++n) {
            if (!fields_[n - 1].text.empty()) {
                return named(RecordError{n, "", "The record has more fields than the header names."});
            }
        }
        // Takes a 1-based column number and does no bounds check, so it may be used only after the
        // length check below.
        const auto text = [&](int32_t n) -> const std::string& { return fields_[n - 1].text; };
        // The record must reach the rightmost column in use, not the full header width. With the
        // identifier in column 1, occasions in 2 to 5 and the frequency in 7, needed is 7: a
        // record of 6 fields fails, while one of 7 passes under a header of 9 names.
        int32_t needed = std::max(columns_.id, columns_.freq);
        for (int32_t n : columns_.occasions) needed = std::max(needed, n);
        if (fields < needed) {
            return named(RecordError{needed, "",
                                     "The record ends after " + std::to_string(fields) + " field" +
                                         (fields == 1 ? "" : "s") + "; the header names " +
                                         std::to_string(width) + "."});
        }

        // Starting from the defaults leaves the frequency at 1 and its column at 0 when the table
        // has no frequency column.
        r = HistoryRecord{};
        r.id = text(columns_.id);
        r.history.reserve(columns_.occasions.size());
        for (int32_t n : columns_.occasions) {
            // Stricter than the histories layout: '.' and an empty field are errors here, not "not
            // caught".
            if (text(n) != "0" && text(n) != "1") {
                return named(RecordError{n, "", "The occasion holds " + shown(text(n)) + "; only 0 or 1 is allowed."});
            }
            r.history += text(n);
        }
        r.historyColumn = columns_.occasions.front();
        if (columns_.freq != 0) {
            r.frequencyColumn = columns_.freq;
            if (!parseWholeNumber(text(columns_.freq), r.frequency)) {
                return named(RecordError{columns_.freq, "",
                                         "The frequency " + shown(text(columns_.freq)) + " is not a whole number."});
            }
            if (r.frequency < 0) {
                return named(RecordError{columns_.freq, "",
                                         "The frequency " + std::to_string(r.frequency) +
                                             " is negative: animals removed at capture do not belong in a "
                                             "closed population."});
            }
        }
        return std::nullopt;
    }

    RecordSource& source_;
    std::vector<int32_t> named_;
    std::optional<char> separator_;
    CsvColumns columns_;
    std::vector<CsvField> fields_;
};

}  // namespace

std::unique_ptr<HistoryReader> makeCsvReader(RecordSource& source, int32_t t, std::vector<int32_t> columns) {
    return std::make_unique<CsvReader>(source, t, std::move(columns));
}

}  // namespace ortolan
