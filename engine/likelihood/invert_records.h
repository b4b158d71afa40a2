#pragma once

#include <cstdint>

#include "engine/core/result_writer.h"
#include "engine/numerics/invert.h"

namespace ortolan {

// Writes what INVERT met on its way, as the records its header describes:
// MINV's near-singular pivot warnings, then, when the refinement failed, the
// scaled matrix and its scale factors in (1X, 8G14.8). N is the order of the
// matrix inverted. These records are written whatever PRINT says.
void writeInvertRecords(ResultWriter& out, const InvertReport& report, int32_t N);

}  // namespace ortolan
