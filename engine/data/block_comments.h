#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/data/record_error.h"

namespace ortolan {

// Blanks out /* ... */ comments of a text read line by line; a comment may
// span lines. Comments do not nest. Every character of a comment, its
// delimiters included, becomes a blank, so that the columns of the text
// around it stay where they were.
class BlockComments {
public:
    // Blanks the comments of the next line; a "*/" that closes no comment
    // is an error.
    std::optional<RecordError> blank(std::string& line, int32_t record);

    // Whether the last line ended inside a comment, and where that comment
    // began.
    bool open() const { return open_; }
    int32_t openedRecord() const { return openedRecord_; }
    int32_t openedColumn() const { return openedColumn_; }

private:
    bool open_ = false;
    int32_t openedRecord_ = 0;
    int32_t openedColumn_ = 0;
};

}  // namespace ortolan
