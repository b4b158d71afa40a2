/*
 * Runs one formatted read as a small interpreter: an index walks the format's flat item list while
 * the column position, the scale factor and a stack of open groups change beside it. Data
 * descriptors cut a field from the current record and store it as the next list item; the other
 * items move the position, the scale, the record or the index. The read succeeds when the list is
 * complete and the walk meets a further data descriptor, a colon or the end of the items. A
 * Reader's state is not reset, so it serves a single list.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "engine/data/record_format.h"
#include "engine/data/record_format_field.h"

namespace ortolan {

namespace {

using Kind = FormatItem::Kind;
using Status = RecordRead::Status;

// Cap on the column position. A skip adds at most this much to a position that is at most this
// large, so the sum stays far inside int64_t.
constexpr int64_t POSITION_CEILING = int64_t{1} << 40;
constexpr int32_t IDENTIFIER_LENGTH = static_cast<int32_t>(AnimalId{}.size());

// A result without a field.
RecordRead outcome(Status status, int32_t record, std::string message) {
    RecordRead r;
    r.status = status;
    r.record = record;
    r.message = std::move(message);
    return r;
}

// Positions can reach 2^40 while RecordRead holds 32-bit columns, so reported columns stop at
// 2147483647.
int32_t clampColumn(int64_t column) {
    return static_cast<int32_t>(std::min<int64_t>(column, std::numeric_limits<int32_t>::max()));
}

// One formatted read: walks the format's items over the records, keeping
// the column position, the scale factor and the open groups with the
// repetitions they have left.
class Reader {
public:
    // With empty values the list still has one item, the identifier. Format, source and
    // destinations are referred to, not copied, and must outlive the reader.
    Reader(const RecordFormat& format, RecordSource& source, AnimalId& id, std::span<float> values)
        : format_(format), source_(source), id_(id), values_(values), total_(values.size() + 1) {}

    RecordRead run();

private:
    struct Frame {
        size_t open;
        int32_t left;  // passes still to make, this one included
    };

    // Leaves the scale and the open groups alone, so a slash inside a repeated group goes on with
    // that group on the new record.
    bool newRecord() {
        position_ = 0;
        return source_.take(record_);
    }
    void skip(int64_t columns) { position_ = std::min(position_ + columns, POSITION_CEILING); }
    // The next `width` columns of the record; blanks past its end.
    std::string field(int32_t width) const;
    // Reads the next list item with a data descriptor; a result when it fails.
    std::optional<RecordRead> readItem(const FormatItem& item);

    RecordRead ok() const { return outcome(Status::Ok, source_.recordsTaken(), ""); }
    RecordRead endInside() const;
    RecordRead fieldFailure(Status status, int32_t width, const std::string& message) const;

    const RecordFormat& format_;
    RecordSource& source_;
    AnimalId& id_;
    std::span<float> values_;
    const size_t total_;  // list items: the identifier and the values
    size_t next_ = 0;     // next list item: 0 is the identifier, k the value k
    std::string record_;
    int64_t position_ = 0;  // 0-based column of the next field
    int32_t scale_ = 0;
    std::array<Frame, MAX_FORMAT_NESTING> frames_{};
    size_t depth_ = 0;
};

// Does not move the position, so a failed field can be cut again for its message. With the record
// "AB12", position 2 and width 4 the result is "12" and two blanks.
std::string Reader::field(int32_t width) const {
    std::string f(static_cast<size_t>(width), ' ');
    if (position_ < static_cast<int64_t>(record_.size())) {
        const size_t from = static_cast<size_t>(position_);
        const size_t n = std::min(f.size(), record_.size() - from);
        std::copy_n(record_.begin() + static_cast<std::ptrdiff_t>(from), n, f.begin());
    }
    return f;
}

// The identifier is item 0, so next_ == 3 means that two numbers were read. The last case arises
// from a slash met after the list is complete.
RecordRead Reader::endInside() const {
    const int32_t last = source_.recordsTaken();
    std::string what;
    if (next_ == 0)
        what = "in the middle of a list, before its identifier";
    else if (next_ < total_)
        what = "in the middle of a list, with " + std::to_string(next_ - 1) + " of its " +
               std::to_string(values_.size()) + " numbers read";
    else
        what = "where the format asks for a further record after the list";
    return outcome(Status::EndInsideRecord, last,
                   "The data end after record " + std::to_string(last) + ", " + what + ".");
}

// Call it before skip(): the columns are worked out from the field's start. Position 3 and width 2
// give columns 4-5.
RecordRead Reader::fieldFailure(Status status, int32_t width, const std::string& message) const {
    const int32_t record = source_.recordsTaken();
    const int32_t first = clampColumn(position_ + 1);
    const int32_t last = clampColumn(position_ + width);
    return {.status = status,
            .record = record,
            .firstColumn = first,
            .lastColumn = last,
            .field = field(width),
            .message = "Record " + std::to_string(record) + ", columns " + std::to_string(first) + "-" +
                       std::to_string(last) + ": " + message};
}

std::optional<RecordRead> Reader::readItem(const FormatItem& item) {
    if (next_ == 0) {
        const int32_t width = item.kind == Kind::A && item.width > 0 ? item.width : IDENTIFIER_LENGTH;
        if (item.kind != Kind::A)
            return fieldFailure(
                Status::Mismatch, item.width,
                "the identifier needs an A edit descriptor, the format gives " + describeItem(item) + ".");
        // A short field is left-aligned and blank padded, a long one gives
        // its last characters.
        const std::string text = field(width);
        // Blanks go in first, so a 3-column field overwrites the first three characters and
        // nothing of an earlier identifier remains behind it.
        id_.fill(' ');
        if (width >= IDENTIFIER_LENGTH)
            std::copy(text.end() - IDENTIFIER_LENGTH, text.end(), id_.begin());
        else
            std::copy(text.begin(), text.end(), id_.begin());
        skip(width);
        ++next_;
        return std::nullopt;
    }
    if (item.kind == Kind::A) {
        const int32_t width = item.width > 0 ? item.width : IDENTIFIER_LENGTH;
        return fieldFailure(Status::Mismatch, width,
                            "number " + std::to_string(next_) +
                                " needs an F, E, D or G edit descriptor, the format gives " + describeItem(item) + ".");
    }
    const std::string text = field(item.width);
    const std::optional<float> value = readRealField(text, item.decimals, scale_);
    // Position and next_ are still those of the bad field here, and its element of values_ is
    // untouched.
    if (!value) return fieldFailure(Status::BadField, item.width, "\"" + text + "\" is not a number.");
    values_[next_ - 1] = *value;
    skip(item.width);
    ++next_;
    return std::nullopt;
}

RecordRead Reader::run() {
    // A source that ends here gives EndOfData, the normal end of a series of reads; after this
    // point the same event is EndInsideRecord.
    if (!newRecord()) {
        const int32_t last = source_.recordsTaken();
        return outcome(Status::EndOfData, last, "End of the data after record " + std::to_string(last) + ".");
    }
    const std::vector<FormatItem>& items = format_.items();
    size_t pc = 0;
    int32_t repeated = 0;  // repetitions of the current data descriptor done
    for (;;) {
        if (pc == items.size()) {
            if (next_ == total_) return ok();
            // Without this test the loop would take record after record without reading an item,
            // until the source ended.
            if (!format_.reversionHasData()) {
                const int32_t record = source_.recordsTaken();
                return outcome(Status::Mismatch, record,
                               "Record " + std::to_string(record) +
                                   ": the format has no data edit descriptor for number " + std::to_string(next_) +
                                   " when it starts again on a new record.");
            }
            // Reversion. Under "(a3,36f2.0)" with 40 values, the first record fills 36; reading
            // restarts at item 0, the A descriptor, and number 37 fails as a Mismatch.
            if (!newRecord()) return endInside();
            pc = format_.reversionStart();
            depth_ = 0;
            repeated = 0;
            continue;
        }
        const FormatItem& item = items[pc];
        switch (item.kind) {
            case Kind::A:
            case Kind::F:
            case Kind::E:
            case Kind::D:
            case Kind::G:
                // Tested before reading, so surplus repetitions are ignored: with 5 values, 36F2.0
                // stops at its sixth pass.
                if (next_ == total_) return ok();
                if (auto failed = readItem(item)) return *failed;
                // The index stays on the item until its repetitions are done, so one pass of the
                // loop reads one field.
                if (++repeated == item.repeat) {
                    repeated = 0;
                    ++pc;
                }
                break;
            case Kind::Skip:
                skip(item.width);
                ++pc;
                break;
            case Kind::Scale:
                // Holds until another scale item replaces it. Under 2P, "150" read by F3.0 gives
                // 1.5.
                scale_ = item.width;
                ++pc;
                break;
            case Kind::Slash:
                // Obeyed even when the list is complete: "(A3,F2.0/)" with one value needs a
                // second record. A colon before the slash ends the read first.
                for (int32_t r = 0; r < item.repeat; ++r)
                    if (!newRecord()) return endInside();
                ++pc;
                break;
            case Kind::Colon:
                if (next_ == total_) return ok();
                ++pc;
                break;
            case Kind::Open:
                // No list item can be read inside such a group, so all its passes reduce to one
                // step: 500(2X) adds 1000 columns at once. Its colon matters just when the list is
                // already complete.
                if (item.passive) {
                    if (next_ == total_ && item.passiveColon) return ok();
                    skip(std::min(item.passiveColumns * item.repeat, POSITION_CEILING));
                    if (item.passiveSetsScale) scale_ = item.passiveScale;
                    pc = static_cast<size_t>(item.partner) + 1;
                } else {
                    // The parser bounds the nesting, so the frames always suffice.
                    frames_[depth_++] = {pc, item.repeat};
                    ++pc;
                }
                break;
            case Kind::Close: {
                Frame& frame = frames_[depth_ - 1];
                // left includes the pass just finished: a count of 3 goes to 2, 1, 0 and the body
                // runs three times. The jump goes past the Open, which would otherwise push a
                // second frame.
                if (--frame.left > 0) {
                    pc = frame.open + 1;
                } else {
                    --depth_;
                    ++pc;
                }
                break;
            }
        }
    }
}

}  // namespace

RecordRead readRecord(const RecordFormat& format, RecordSource& source, AnimalId& id, std::span<float> values) {
    // A new Reader starts at scale 0, while the source keeps its place, so successive calls read
    // successive lists.
    return Reader(format, source, id, values).run();
}

}  // namespace ortolan
