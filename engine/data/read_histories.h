#pragma once

#include <cstdint>
#include <string>

namespace ortolan {

struct Engine;
class HistoryReader;

// What readHistoriesIntoStore left out: the records that hold no capture
// (a history of zeros), which stand for no animal caught, and the animals
// they would have stood for.
struct HistoriesLeftOut {
    int32_t records = 0;
    int64_t animals = 0;
};

// Reads every record of the reader into the capture store, which holds no
// animal yet and whose NOCC is set once the reader knows t: a record stands
// for as many animals as its frequency says (none for 0), each a row of
// 1.0 (caught) and 0 (not caught) like the x matrix layout, with the
// record's covariate values (the csv layout's covariates=). A record of no
// capture is left out, and a warning says how many were. A record whose
// identifier an earlier record had is reported, naming both, and not used.
// The store's limits stop the run once every record has been read, naming
// how many animals there were; a record that cannot be read, or a source
// without any record, ends the run with a message naming the source
// (sourceName: "the file 'grid.csv'", "the in-line data"), the record and
// the column.
HistoriesLeftOut readHistoriesIntoStore(Engine& e, HistoryReader& reader, const std::string& sourceName);

}  // namespace ortolan
