#pragma once

#include <optional>

#include "engine/data/capture_summary.h"

namespace ortolan {

struct Engine;

// Task "read captures": reads the capture histories of one study into the
// capture store, from records in the deck after a "read input" card, from a
// file named by "file=", or from the file "ortodt"; prints the summary of
// captures read and, with "summary", the distances between capture points.
// Returns what was read; nothing when the task card or the format was
// refused and the store was left as it was.
std::optional<CaptureSummary> READRI(Engine& engine);

// The end of a read of captures, once the store holds them: the store is
// marked read (when it holds an animal), the model chosen earlier is
// forgotten, the occasion list is all occasions, and the summary (with
// the summary statistics over all occasions) is filled in and printed.
void finishCapturesRead(Engine& engine, CaptureSummary& summary);

}  // namespace ortolan
