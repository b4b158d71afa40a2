#pragma once

#include <cstdint>
#include <string>

namespace ortolan {

// Why a record of the histories or csv layout cannot be read, and where:
// the column is the character column of the record (histories) or the
// number of the field (csv, with the field's name from the header).
struct RecordError {
    int32_t column = 0;  // 1-based; 0 when no column can be named
    std::string columnName;
    std::string message;
};

}  // namespace ortolan
