#pragma once

// The CSV files of the spatial fits (traps, captures, mask) read as tables:
// a header row naming the columns and records of as many cells. The reading
// rules are those of the engine's other CSV readers (csv_line.h): the
// separator is the one the header uses most, fields may be quoted, a UTF-8
// byte-order mark is skipped, lines may end in LF, CRLF or CR, and rows
// whose fields are all empty are skipped. Records are numbered as the lines
// of the file, the header being record 1.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ortolan {

struct CsvTable {
    std::string source;  // the file's name, for messages
    std::vector<std::string> names;
    struct Row {
        int32_t record = 0;
        std::vector<std::string> cells;
    };
    std::vector<Row> rows;

    // The 0-based column whose header name is one of `names` (any case);
    // an error naming the file and the columns looked for when none is.
    size_t column(std::initializer_list<std::string_view> names) const;

    // Where a cell is, for messages: "Record 5 of traps.csv, column 2 (x)".
    std::string where(const Row& row, size_t column) const;
    // The cell as a finite number; an error naming its place otherwise.
    double number(const Row& row, size_t column) const;
};

// Splits text into a table; `source` names it in messages. Errors
// (SpatialDataError): no header, an unclosed quote, a record whose number
// of cells is not that of the header, no record after the header.
CsvTable parseCsvTable(std::string_view text, const std::string& source);

// Reads a file whole and splits it; an error names the file when it cannot
// be read.
CsvTable readCsvTable(const std::string& path);

}  // namespace ortolan
