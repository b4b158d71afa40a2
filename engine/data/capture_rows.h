#pragma once

// Capture histories held in memory by the program that runs the engine (the
// R package): a table of rows, each a record of the histories layout, with
// its occasions, an identifier, a frequency and individual covariates. The
// engine reads them as it reads records of a file, with the same checks and
// messages, each row a record and each occasion a column.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/capture_summary.h"

namespace ortolan {

struct Engine;

struct CaptureCovariate {
    std::string name;
    std::vector<double> values;  // one per row
};

struct CaptureRows {
    int32_t occasions = 0;         // the number of occasion columns
    std::vector<double> caught;    // rows x occasions, row after row: 1 caught, 0 not (anything else is refused)
    std::vector<std::string> ids;  // one per row, or none (the rows are then numbered)
    std::vector<double> freq;      // the animals of each row, or none (one each)
    std::vector<CaptureCovariate> covariates;

    size_t rows() const { return occasions > 0 ? caught.size() / static_cast<size_t>(occasions) : 0; }
};

// What the source of such rows is called in messages.
inline constexpr const char* CAPTURE_ROWS_SOURCE = "the capture histories given";

// Task read captures on rows held in memory: the store is filled as from a
// file of the histories layout (records of no capture left out with a
// warning, duplicate identifiers reported, the store's limits), then the
// summary of captures read is printed. A row that cannot be read (a value
// other than 0 and 1, a frequency that is not a whole number of 0 or more,
// a covariate value that is not a number, a table whose parts disagree in
// size) ends the run with a message naming the row and the column, as a
// bad record of a file does.
std::optional<CaptureSummary> readCaptureRows(Engine& engine, const CaptureRows& rows);

}  // namespace ortolan
