/*
 * Counts records as they are taken and remembers the end of the source.
 */
#include "engine/data/record_source.h"

#include <limits>

namespace ortolan {

bool RecordSource::take(std::string& record) {
    if (ended_ || !next(record)) {
        ended_ = true;
        return false;
    }
    // The count stops at the int32_t maximum rather than overflow; records are still handed out.
    if (taken_ < std::numeric_limits<int32_t>::max()) ++taken_;
    return true;
}

bool VectorRecordSource::next(std::string& record) {
    if (at_ >= records_.size()) return false;
    record = records_[at_++];
    return true;
}

}  // namespace ortolan
