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

#include "engine/spatial/input_table.h"

namespace ortolan {

class CsvTable final : public InputTable {
public:
    struct Row {
        int32_t record = 0;
        std::vector<std::string> cells;
    };

    CsvTable(std::string file, std::vector<std::string> header, std::vector<Row> rows)
        : file_(std::move(file)), header_(std::move(header)), rows_(std::move(rows)) {}

    std::string source() const override { return file_; }
    std::string header() const override { return "The header of " + file_; }
    const std::vector<std::string>& names() const override { return header_; }
    size_t rowCount() const override { return rows_.size(); }
    std::string rowName(size_t row) const override { return rowLabel(row) + " of " + file_; }
    std::string rowLabel(size_t row) const override { return "record " + std::to_string(rows_[row].record); }
    std::string text(size_t row, size_t column) const override { return rows_[row].cells[column]; }
    // A cell that is a decimal number as from_chars reads it, whole.
    std::optional<double> number(size_t row, size_t column) const override;

private:
    std::string file_;
    std::vector<std::string> header_;
    std::vector<Row> rows_;
};

// Splits text into a table; `source` names it in messages. Errors
// (SpatialDataError): no header, an unclosed quote, a record whose number
// of cells is not that of the header, no record after the header.
CsvTable parseCsvTable(std::string_view text, const std::string& source);

// Reads a file whole and splits it; a SpatialFileError when it cannot be
// opened or read.
CsvTable readCsvTable(const std::string& path);

}  // namespace ortolan
