#pragma once

// Readers of the two layouts that hold one capture history per record: the
// histories layout (history strings with frequencies, see history_record.h)
// and the csv layout (a spreadsheet with a header row, see csv_columns.h).
// Both hand out the records one at a time as a HistoryRecord, whatever the
// layout. Records are numbered as the lines of their source, blank lines,
// comments and the header included; a UTF-8 byte-order mark at the start of
// the source is skipped.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/history_record.h"
#include "engine/data/record_error.h"
#include "engine/data/record_source.h"

namespace ortolan {

// What a reader hands out: a record; the end; a record in error; or, at the
// end, the news that the source held no record at all (a header alone, or
// nothing but comments), which error.message then says.
struct HistoryRead {
    enum class Status { Record, End, Error, NoRecords };
    Status status = Status::End;
    int32_t record = 0;  // number of the record read, or of the one in error
    HistoryRecord animal;
    RecordError error;
};

struct CsvColumns;

class HistoryReader {
public:
    virtual ~HistoryReader() = default;
    // The next record with a history; after an error or the end, the
    // reader is not used again.
    virtual HistoryRead next() = 0;
    // The number of occasions: as given, or taken from the first record
    // (0 until then).
    int32_t occasions() const { return t_; }
    // The columns of a csv source once its header is read; null otherwise.
    virtual const CsvColumns* csvColumns() const { return nullptr; }
    // The names of the individual covariates each record's values are of,
    // in their order; none by default.
    virtual std::vector<std::string> covariateNames() const { return {}; }

protected:
    explicit HistoryReader(int32_t t) : t_(t) {}
    // Takes t from the first record when it was not given; its limits are
    // 2 to MAX_OCCASIONS, and `hint` follows the message that says so.
    std::optional<RecordError> takeOccasions(int32_t count, int32_t column, const std::string& columnName,
                                             const std::string& hint = "");
    // `out` as the error of its record.
    static HistoryRead failed(HistoryRead& out, const RecordError& error);

    int32_t t_;
};

// t = 0 when the task card gives no occasions=; group is 1-based.
std::unique_ptr<HistoryReader> makeHistoriesReader(RecordSource& source, int32_t t, int32_t group);
// columns: the occasion columns named on the task card (1-based), or empty;
// covariates: the names that covariates= gives, or none.
std::unique_ptr<HistoryReader> makeCsvReader(RecordSource& source, int32_t t, std::vector<int32_t> columns,
                                             std::vector<std::string> covariates = {});

// Drops a UTF-8 byte-order mark at the start of the text.
void dropByteOrderMark(std::string& text);

}  // namespace ortolan
