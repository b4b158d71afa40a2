#pragma once

#include "engine/core/result_writer.h"
#include "engine/data/capture_store.h"

namespace ortolan {

// The generated capture matrix, 50 animals to a page: a page heading with
// the data label and the occasion numbers (30 to a line), a rule of
// 4 t + 8 hyphens (130 to a line), then one row per animal, its number and
// 1 (caught) or 0 on each occasion. Every call starts a new page.
void printCaptureMatrix(const CaptureStore& store, ResultWriter& out);

}  // namespace ortolan
