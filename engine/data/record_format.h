#pragma once

// Record formats: Fortran-style formatted input of capture-data records.
//
// A format text such as "(a3,36f2.0)" or "(A8, 7(F2.0,1X,F1.0,1X,F1.0))" is
// parsed once into a flat list of edit items (RecordFormat); readRecord then
// reads one list under it, an identifier and a number of 32-bit reals, from
// records handed out by a RecordSource, as one formatted READ does.
//
// Edit descriptors, in upper or lower case, blanks anywhere ignored:
//   Aw, A     text; the identifier (A without a width reads 10 columns)
//   Fw.d, Ew.d, Dw.d, Gw.d, Ew.dEe, Gw.dEe
//             a real number in w columns (the exponent width is ignored)
//   nX        skip n columns (a bare X skips one)
//   nH..., '...', "..."
//             literal text; on input it skips as many columns as it is long
//             (a doubled quote inside a quoted text is one character)
//   kP        scale factor for the following real fields, k may be signed
//   /         go on with the next record;  :  end when no items remain
//   r(...)    a group, repeated r times, nested up to MAX_FORMAT_NESTING deep
// A repeat count r may precede A, F, E, D, G, / and a group. Items are
// separated by commas; the comma may be left out before and after / and :
// and after P. Counts, widths and scale factors are at most
// MAX_FORMAT_COUNT.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/capture_store.h"
#include "engine/data/record_source.h"

namespace ortolan {

// The format used when a capture read gives none.
inline constexpr std::string_view DEFAULT_RECORD_FORMAT = "(a3,36f2.0)";

// Largest repeat count, width, decimal count, skip and |scale factor|.
inline constexpr int32_t MAX_FORMAT_COUNT = 1000;
// Deepest nesting of groups inside the format's own parentheses.
inline constexpr int32_t MAX_FORMAT_NESTING = 10;

// One edit item of a parsed format.
struct FormatItem {
    enum class Kind : uint8_t { A, F, E, D, G, Skip, Scale, Slash, Colon, Open, Close };
    Kind kind = Kind::Skip;
    int32_t repeat = 1;         // A..G, Slash and Open
    int32_t width = 0;          // A..G: w (0 for A without a width); Skip: columns; Scale: k
    int32_t decimals = 0;       // F, E, D, G: d
    int32_t exponentWidth = 0;  // E, G: e, 0 when not given
    int32_t partner = 0;        // Open: index of its Close; Close: index of its Open

    // For an Open whose group holds no data descriptor and no slash, the
    // whole effect of one pass of the group, so that the reader steps over
    // all its repetitions at once: columns skipped, whether it holds a
    // colon, and the scale factor it leaves (if it sets one).
    bool passive = false;
    bool passiveColon = false;
    bool passiveSetsScale = false;
    int32_t passiveScale = 0;
    int64_t passiveColumns = 0;

    bool isData() const { return kind <= Kind::G; }
};

class RecordFormat {
public:
    // Parses a format text. On failure returns nothing and sets error to a
    // one-line message saying what is wrong and at which character (1-based)
    // of the text, e.g. "unknown edit descriptor 'i' at character 5".
    static std::optional<RecordFormat> parse(std::string_view text, std::string& error);

    // The format text as given, for messages.
    const std::string& text() const { return text_; }
    const std::vector<FormatItem>& items() const { return items_; }
    // Index of the item where reading goes on, on a new record, when the
    // items outnumber the data descriptors: the last group at the outermost
    // level, or 0 (the start of the format) when there is none.
    size_t reversionStart() const { return reversionStart_; }
    // Whether the items from reversionStart() to the end hold a data
    // descriptor (when not, a list that needs reversion cannot be read).
    bool reversionHasData() const { return reversionHasData_; }
    // The parsed format written out in a normal form: upper case, no blanks,
    // every item separated by a comma, literal texts as nX, "(A3,36F2.0)".
    // It parses to the same items.
    std::string normalForm() const;

private:
    std::string text_;
    std::vector<FormatItem> items_;
    size_t reversionStart_ = 0;
    bool reversionHasData_ = false;
};

// Writes one item as it appears in a format, without its repeat count
// ("F2.0", "A3", "1X"), for messages.
std::string describeItem(const FormatItem& item);

// The outcome of one formatted read.
struct RecordRead {
    enum class Status {
        Ok,               // the identifier and all values were read
        EndOfData,        // the source was exhausted before the read began
        EndInsideRecord,  // the source ended with the list half read
        BadField,         // a numeric field does not hold a number
        Mismatch,         // the descriptor does not fit the item (or there is none)
    };
    Status status = Status::Ok;
    int32_t record = 0;       // number of the record in which the read ended or failed
    int32_t firstColumn = 0;  // BadField, Mismatch: columns of the field (0 when there is none)
    int32_t lastColumn = 0;
    std::string field;    // BadField, Mismatch: the field's text (blanks past the record's end included)
    std::string message;  // a one-line message for the user; empty when Ok
};

// Reads one list under the format: the identifier into id, then
// values.size() reals into values. The read starts on the next record of
// the source; the rest of the last record it uses is ignored. A record
// shorter than the format reads blanks for the missing columns. When the
// values outnumber the data descriptors, reading goes on with a new record
// from reversionStart(), taking that group's repeat count again; the scale
// factor carries over. On failure, the items read before the failure are
// stored and the others are left as they were.
RecordRead readRecord(const RecordFormat& format, RecordSource& source, AnimalId& id, std::span<float> values);

}  // namespace ortolan
