#pragma once

// One record of the histories layout, the encounter-history files that
// mark-recapture programs read: an optional identifier, the capture history
// (one character per occasion: '1' caught, '0' or '.' not caught), any
// number of frequencies (whole numbers, one per group) and an optional ";"
// that ends the record. Fields are separated by blanks or tabs; comments
// have been blanked out before (BlockComments).
//
// Whether the first field is the identifier or the history: it is the
// history when it consists of 0, 1 and '.' and the second field is not a
// history of t such characters; otherwise it is the identifier and the
// history follows (but a first field of t digits before no history is
// taken for a history with a wrong digit). While t is not known yet (the first record, when the
// task card gives no occasions=), the first field's length stands for t.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/record_error.h"

namespace ortolan {

// Frequencies above this are kept at this value: no store holds so many
// animals, so the run stops at the store's limits all the same.
inline constexpr int64_t FREQUENCY_CEILING = 1000000000;

struct HistoryRecord {
    std::string id;         // empty when the record has none
    std::string history;    // one '0' or '1' per occasion ('.' is stored as '0')
    int64_t frequency = 1;  // of the chosen group; 1 when the record gives none
    int32_t historyColumn = 0;
    int32_t frequencyColumn = 0;     // 0 when the record gives no frequency
    std::vector<double> covariates;  // csv: the values of the covariate columns, in their order
};

struct HistoryParse {
    enum class Status { Blank, Record, Error };
    Status status = Status::Blank;
    HistoryRecord record;
    RecordError error;
};

// Parses one record. t is the number of occasions, or 0 when it is not known
// yet; group is the 1-based frequency column to take. A history whose
// length is not t, a character other than 0, 1 and '.', a frequency that is
// not a whole number, a negative frequency of the chosen group, a record
// without the chosen group and text after ";" are errors.
HistoryParse parseHistoryRecord(std::string_view text, int32_t t, int32_t group);

// Reads a whole number: an optional sign and decimal digits, nothing else.
// Values beyond FREQUENCY_CEILING (either sign) are kept at the ceiling.
bool parseWholeNumber(std::string_view text, int64_t& value);

}  // namespace ortolan
