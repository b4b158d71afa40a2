#pragma once

#include "engine/core/result_writer.h"
#include "engine/data/capture_store.h"

namespace ortolan {

// The animal-by-animal summary of the distances between capture points
// (data with grid coordinates): for each animal its number of captures, the
// greatest distance between any two of its capture points, the average
// distance between successive captures and its standard error, two animals
// to a line and 50 lines to a page; then a note on the units and a table of
// the mean greatest distance by number of captures. Distances are in units
// of trap intervals, worked out in 32-bit reals.
void writeDistanceSummary(ResultWriter& out, const CaptureStore& store);

}  // namespace ortolan
