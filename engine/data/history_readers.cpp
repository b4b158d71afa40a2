/*
 * Holds what the layout readers share: reporting an error and settling the number of occasions.
 */
#include "engine/data/history_readers.h"

#include "engine/data/capture_store.h"

namespace ortolan {

void dropByteOrderMark(std::string& text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
}

// Sets only status and error, so the caller must already have put the record number in out.
HistoryRead HistoryReader::failed(HistoryRead& out, const RecordError& error) {
    out.status = HistoryRead::Status::Error;
    out.error = error;
    return out;
}

std::optional<RecordError> HistoryReader::takeOccasions(int32_t count, int32_t column, const std::string& name,
                                                        const std::string& hint) {
    // Once t_ is set, later calls change nothing; a refused count leaves it at 0.
    if (t_ != 0) return std::nullopt;
    if (count < 2 || count > MAX_OCCASIONS) {
        return RecordError{column, name,
                           "The first record gives " + std::to_string(count) + " occasion" + (count == 1 ? "" : "s") +
                               "; from 2 to " + std::to_string(MAX_OCCASIONS) + " can be read." + hint};
    }
    t_ = count;
    return std::nullopt;
}

}  // namespace ortolan
