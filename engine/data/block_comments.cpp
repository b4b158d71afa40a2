/*
 * Overwrites comments with blanks in place, one line per call. An unfinished comment is carried
 * into the next call by open_, so the lines must be passed in order.
 */
#include "engine/data/block_comments.h"

namespace ortolan {

std::optional<RecordError> BlockComments::blank(std::string& line, int32_t record) {
    for (size_t k = 0; k < line.size(); ++k) {
        const bool pair = k + 1 < line.size();
        if (open_) {
            const bool closes = pair && line[k] == '*' && line[k + 1] == '/';
            line[k] = ' ';
            if (closes) {
                line[++k] = ' ';
                open_ = false;
            }
        } else if (pair && line[k] == '/' && line[k + 1] == '*') {
            open_ = true;
            openedRecord_ = record;
            openedColumn_ = static_cast<int32_t>(k) + 1;
            line[k] = ' ';
            line[++k] = ' ';
        } else if (pair && line[k] == '*' && line[k + 1] == '/') {
            return RecordError{static_cast<int32_t>(k) + 1, "", "'*/' closes no comment."};
        }
    }
    return std::nullopt;
}

}  // namespace ortolan
