#pragma once

#include <cstdint>
#include <string>

#include "engine/data/capture_layout.h"

namespace ortolan {

struct Engine;
class RecordFormat;
class RecordSource;

// Reads every record of a source under the record format into the capture
// store, whose NOCC is set and which holds no animal yet: layouts 1 and 2
// as capture groups (occasion, x, y, or occasions alone; captures groups a
// record), which later records of the same animal continue; layouts 3 and
// 4 as one row per animal. Occasions and coordinates out of range are
// reported and skipped, a repeated identifier of layouts 3 and 4 is
// reported (naming both records) and not used, the store's limits stop the
// run (naming the record where they were passed), and a record that does
// not fit the format ends it (sourceName names the source). Animals
// without any capture are counted, with a warning; returns how many.
int32_t readFormattedIntoStore(Engine& e, Layout layout, int32_t captures, const RecordFormat& format,
                               RecordSource& source, const std::string& sourceName);

}  // namespace ortolan
