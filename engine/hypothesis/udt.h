#pragma once

#include <optional>

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/data/capture_store.h"
#include "engine/data/occasion_list.h"
#include "engine/hypothesis/uniform_density_test.h"

namespace ortolan {

struct Engine;

// Task "uniform density test": whether the captures are spread evenly over
// a rectangular trapping grid. The captures of the occasions given by
// "occasions=" on the task card (all occasions without it) are counted at
// their nearest trap stations and the matrix of counts is printed; then
// Pearson chi-square tests of equal capture chances at every station are
// made by rows, by columns and by concentric rectangular rings from the
// edge inwards (only on a grid at least four stations wide and long). The
// results go to the result stream while PRINT is true. Without capture
// histories: message 7; a grid larger than the station matrix (more than
// 1000 stations or a side above 150): message 5; nothing else in either
// case. The task changes nothing that a later task reads: its occasion
// list is its own. Returns what the test found (nothing in those cases).
std::optional<UniformDensityTest> UDT(Engine& engine);

// The counts and the three tests for the listed occasions on `grid`.
UniformDensityTest uniformDensityTest(const CaptureStore& store, const OccasionList& list, const StationGrid& grid);

// The test's two pages: the station matrix with its note, then the tests
// by rows, columns and rings.
void writeUniformDensityTest(ResultWriter& out, const Title& DATLBL, const UniformDensityTest& test);

}  // namespace ortolan
