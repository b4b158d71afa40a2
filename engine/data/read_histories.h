#pragma once

#include <string>

namespace ortolan {

struct Engine;
class HistoryReader;

// Reads every record of the reader into the capture store, which holds no
// animal yet and whose NOCC is set once the reader knows t: a record stands
// for as many animals as its frequency says (none for 0), each a row of
// 1.0 (caught) and 0 (not caught) like the x matrix layout. A record whose
// identifier an earlier record had is reported and not used; the store's
// limits stop the run (dimensionStop); a record that cannot be read ends the
// run with a message naming the source (sourceName), the record and the
// column.
void readHistoriesIntoStore(Engine& e, HistoryReader& reader, const std::string& sourceName);

}  // namespace ortolan
