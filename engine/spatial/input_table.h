#pragma once

// A table the spatial fits read their data from: named columns and rows of
// cells. A CSV file is one (csv_table.h); the R package makes one of each
// data frame it is given, so that the same readers, with the same checks
// and messages, take the data from either.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ortolan {

class InputTable {
public:
    virtual ~InputTable() = default;

    // What the table is called in messages: "traps.csv", "the data frame
    // traps"; and what names its columns: "The header of traps.csv", "The
    // data frame traps".
    virtual std::string source() const = 0;
    virtual std::string header() const = 0;
    virtual const std::vector<std::string>& names() const = 0;
    virtual size_t rowCount() const = 0;
    // How a row is named in messages, in lower case: "record 5 of
    // traps.csv" (records counted as the lines of the file) or "row 3 of
    // traps" (a data frame's row).
    virtual std::string rowName(size_t row) const = 0;
    // The row alone, as the second mention of a row in a message names it:
    // "record 5", "row 3".
    virtual std::string rowLabel(size_t row) const = 0;
    // The cell as a text (an identifier); empty when it holds nothing.
    virtual std::string text(size_t row, size_t column) const = 0;
    // The cell as a finite number, or nothing when it holds none.
    virtual std::optional<double> number(size_t row, size_t column) const = 0;

    // The column whose name is one of `wanted` (any case), the first of
    // them that the table has; a SpatialDataError naming the table and the
    // columns looked for when it has none.
    size_t column(std::initializer_list<std::string_view> wanted) const;
    // Where a cell is: "Record 5 of traps.csv, column 2 (x)".
    std::string where(size_t row, size_t column) const;
    // The cell as a coordinate; a SpatialDataError naming its place when it
    // holds no finite number.
    double coordinate(size_t row, size_t column) const;
};

}  // namespace ortolan
