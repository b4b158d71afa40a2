/*
 * Hands out the records of the histories layout one at a time. Each line has its comments blanked
 * and then goes to parseHistoryRecord; blank lines are passed over. When t_ starts at 0, the first
 * record with a history sets it, and later lines are parsed against that length.
 */
#include <string>

#include "engine/data/block_comments.h"
#include "engine/data/history_readers.h"

namespace ortolan {

namespace {

class HistoriesReader final : public HistoryReader {
public:
    HistoriesReader(RecordSource& source, int32_t t, int32_t group)
        : HistoryReader(t), source_(source), group_(group) {}

    HistoryRead next() override {
        HistoryRead out;
        std::string line;
        while (source_.take(line)) {
            out.record = source_.recordsTaken();
            // Must come before the parse, or the mark's bytes would become part of the first
            // field.
            if (out.record == 1) dropByteOrderMark(line);
            // Every line has to pass through here in order, since comments_ carries an open
            // comment from one line to the next.
            if (auto error = comments_.blank(line, out.record)) return failed(out, *error);
            const HistoryParse parse = parseHistoryRecord(line, t_, group_);
            if (parse.status == HistoryParse::Status::Blank) continue;
            if (parse.status == HistoryParse::Status::Error) return failed(out, parse.error);
            const auto length = static_cast<int32_t>(parse.record.history.size());
            if (auto error = takeOccasions(length, parse.record.historyColumn, "")) return failed(out, *error);
            out.status = HistoryRead::Status::Record;
            out.animal = parse.record;
            ++records_;
            return out;
        }
        // Tested before the record count, because an unclosed comment blanks the rest of the
        // source and would otherwise pass for a normal end. The error points to where the comment
        // opened.
        if (comments_.open()) {
            out.record = comments_.openedRecord();
            return failed(out,
                          RecordError{comments_.openedColumn(), "", "The comment that begins here is not closed."});
        }
        if (records_ == 0) {
            out.record = 0;
            out.status = HistoryRead::Status::NoRecords;
            out.error.message = "No line holds a capture history.";
            return out;
        }
        out.status = HistoryRead::Status::End;
        return out;
    }

private:
    RecordSource& source_;
    int32_t group_;
    BlockComments comments_;
    int64_t records_ = 0;  // records handed out
};

}  // namespace

std::unique_ptr<HistoryReader> makeHistoriesReader(RecordSource& source, int32_t t, int32_t group) {
    return std::make_unique<HistoriesReader>(source, t, group);
}

}  // namespace ortolan
