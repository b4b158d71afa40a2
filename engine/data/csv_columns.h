#pragma once

// Which columns of a CSV file hold what: the identifier column is the one
// the header names "id" (any case), else the first; an optional column
// named "freq" gives frequencies; the occasion columns are those named by
// number on the task card (columns=), or else found on the first record:
// the first run of adjacent columns after the identifier column (the freq
// column left out) that hold 0 or 1 there, of which the first t are taken
// when t is known.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/csv_line.h"
#include "engine/data/record_error.h"

namespace ortolan {

struct CsvColumns {
    std::vector<std::string> names;  // the header's names, by field number - 1
    int32_t id = 1;                  // field numbers, 1-based
    int32_t freq = 0;                // 0: no freq column
    std::vector<int32_t> occasions;

    // The name of field n, or empty beyond the header.
    std::string name(int32_t n) const;
};

// The identifier and freq columns from the header.
std::optional<RecordError> readCsvHeader(const std::vector<CsvField>& header, CsvColumns& columns);

// Sets the occasion columns: the named ones (checked against the header),
// or those found on the first record, t of them when t > 0.
std::optional<RecordError> chooseOccasionColumns(CsvColumns& columns, const std::vector<int32_t>& named,
                                                 const std::vector<CsvField>& firstRecord, int32_t t);

}  // namespace ortolan
