/*
 * Turns delimited text into a table in two stages: a reader loads the file in blocks while
 * limiting the length of its lines, and a parser splits the text, takes the first line that is not
 * blank as the header and holds later records to its number of columns. Failures leave as
 * exceptions, so a parsed table has a header, at least one record and rows all as wide as the
 * header. Cells stay text and are converted to numbers only on request.
 */
#include "engine/spatial/csv_table.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/line_limit.h"
#include "engine/data/csv_line.h"
#include "engine/data/history_readers.h"
#include "engine/spatial/spatial_data_error.h"

namespace ortolan {

namespace {

// The lines of the text, each without its end (LF, CRLF or CR).
std::vector<std::string_view> splitLines(std::string_view text) {
    // The views point into the caller's text, which has to outlive them. Blank lines are kept as
    // empty entries so that positions still match the file: "a", CRLF, LF, "b" gives "a", "" and
    // "b".
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '\n' && text[k] != '\r') continue;
        lines.push_back(text.substr(start, k - start));
        // Without this skip a CRLF would yield an extra empty line and shift the record numbers
        // after it.
        if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
        start = k + 1;
    }
    // A last line without an end still counts, while a text that closes with a line end gains no
    // empty line.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool allEmpty(const std::vector<CsvField>& fields) {
    return std::all_of(fields.begin(), fields.end(), [](const CsvField& f) { return f.text.empty(); });
}

}  // namespace

// Row and column are not range-checked. The conversion ignores the locale and skips no blanks, so
// "1.5" is read while " 1.5", "+1.5" and "1,5" give none.
std::optional<double> CsvTable::number(size_t row, size_t column) const {
    const std::string& text = rows_[row].cells[column];
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // Requiring the end of the cell refuses trailing characters, and the finite test refuses "inf"
    // and "nan", which from_chars accepts.
    if (text.empty() || error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

CsvTable parseCsvTable(std::string_view text, const std::string& source) {
    std::vector<std::string> names;
    std::vector<CsvTable::Row> rows;
    std::vector<std::string_view> lines = splitLines(text);
    std::vector<CsvField> fields;
    std::optional<char> separator;
    for (size_t k = 0; k < lines.size(); ++k) {
        std::string line(lines[k]);
        const auto record = static_cast<int32_t>(k + 1);
        // Has to come before the header is split, or the mark would become part of the first
        // column's name.
        if (k == 0) dropByteOrderMark(line);
        const std::string where = "Record " + std::to_string(record) + " of " + source;
        // An unset separator means that the header is still being looked for, so blank lines
        // before it are passed over but still numbered.
        if (!separator) {
            if (line.find_first_not_of(" \t") == std::string::npos) continue;
            separator = detectCsvSeparator(line);
            if (!separator) {
                throw SpatialDataError(where +
                                       ": the header row names no columns (no comma, semicolon or tab "
                                       "separates them).");
            }
            if (auto error = splitCsvLine(line, *separator, fields)) {
                throw SpatialDataError(where + ", column " + std::to_string(error->column) + ": " + error->message);
            }
            for (CsvField& f : fields) names.push_back(std::move(f.text));
            continue;
        }
        if (auto error = splitCsvLine(line, *separator, fields)) {
            const auto column = static_cast<size_t>(error->column);
            // Columns count from 1; the range test leaves the name out when the faulty cell lies
            // beyond the header's columns.
            std::string named = column >= 1 && column <= names.size() ? " (" + names[column - 1] + ")" : "";
            throw SpatialDataError(where + ", column " + std::to_string(column) + named + ": " + error->message);
        }
        // Tested before the cell count, so a blank line or a row of bare separators is skipped
        // instead of failing for its width.
        if (allEmpty(fields)) continue;
        if (fields.size() != names.size()) {
            throw SpatialDataError(where + ": the record has " + std::to_string(fields.size()) +
                                   " cells; the header names " + std::to_string(names.size()) + " columns.");
        }
        CsvTable::Row row;
        row.record = record;
        for (CsvField& f : fields) row.cells.push_back(std::move(f.text));
        rows.push_back(std::move(row));
    }
    if (!separator) throw SpatialDataError(source + " holds no header row.");
    if (rows.empty()) throw SpatialDataError(source + " holds no records: only its header.");
    return CsvTable(source, std::move(names), std::move(rows));
}

CsvTable readCsvTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SpatialFileError(path, errno);
    // Read in blocks, each line held to the engine's limit, so that a
    // source that never ends a line (a device) cannot hold the run.
    std::string text;
    std::vector<char> block(size_t{1} << 16);
    size_t lineLength = 0;
    int64_t line = 1;
    bool afterCarriageReturn = false;  // a line feed after it ends no further line
    // The last block is usually short: read then reports failure although bytes arrived, and the
    // gcount test lets them through before the loop ends.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        const auto got = static_cast<size_t>(in.gcount());
        for (size_t k = 0; k < got; ++k) {
            const char c = block[k];
            if (c == '\n' || c == '\r') {
                // A CRLF is counted once, at its carriage return. The flag outlives the block, so
                // this also holds when the pair is split between two blocks.
                if (c == '\r' || !afterCarriageReturn) ++line;
                afterCarriageReturn = c == '\r';
                lineLength = 0;
                continue;
            }
            afterCarriageReturn = false;
            // Checked before the block is appended, so an endless line stops the reading before
            // the text can grow without bound. Line ends are not counted, and a line of exactly
            // the limit passes.
            if (++lineLength > MAX_LINE_BYTES) {
                std::string reason = lineTooLong("the file '" + path + "'", line) + ".";
                reason[0] = 'L';
                throw SpatialDataError(reason);
            }
        }
        text.append(block.data(), got);
    }
    // The end of the file also stops the loop, so only bad() marks a real read error; EIO stands
    // in when errno was not set.
    if (in.bad()) throw SpatialFileError(path, errno != 0 ? errno : EIO);
    return parseCsvTable(text, path);
}

}  // namespace ortolan
