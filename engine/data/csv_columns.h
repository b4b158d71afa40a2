#pragma once

// Which columns of a CSV file hold what: the identifier column is the one
// the header names "id" (any case), else the first; an optional column
// named "freq" gives frequencies; the covariate columns are those that
// covariates= names (by their header names, in any case). The occasion
// columns are those named by number on the task card (columns=), or else
// found on the first record: the run of adjacent columns after the
// identifier column (the freq and covariate columns left out) around the
// first one that holds 0 or 1 there, over the columns that hold 0, 1 or
// nothing (an empty cell there is then reported as an empty occasion, not
// taken as the end of the occasions); the first t of them when t is known.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/csv_line.h"
#include "engine/data/record_error.h"

namespace ortolan {

struct CsvColumns {
    std::vector<std::string> names;   // the header's names, by field number - 1
    int32_t id = 1;                   // field numbers, 1-based
    int32_t freq = 0;                 // 0: no freq column
    std::vector<int32_t> covariates;  // in the order covariates= names them
    std::vector<int32_t> occasions;
    bool inferred = false;  // the occasions were found on the first record, not named by columns=

    // The name of field n, or empty beyond the header.
    std::string name(int32_t n) const;
    // Whether field n is the freq column or a covariate column.
    bool isFreqOrCovariate(int32_t n) const;
};

// The identifier, freq and covariate columns from the header. covariates
// holds the names that covariates= gives; each must name one column of the
// header, neither the identifier nor the freq column.
std::optional<RecordError> readCsvHeader(const std::vector<CsvField>& header,
                                         const std::vector<std::string>& covariates, CsvColumns& columns);

// Sets the occasion columns: the named ones (checked against the header),
// or those found on the first record, t of them when t > 0.
std::optional<RecordError> chooseOccasionColumns(CsvColumns& columns, const std::vector<int32_t>& named,
                                                 const std::vector<CsvField>& firstRecord, int32_t t);

}  // namespace ortolan
