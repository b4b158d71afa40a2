#pragma once

// The summary of captures read that task read captures prints: the
// occasions, the animals and the largest coordinates; for csv data also
// the columns read as occasions, by their header names, with how to choose
// others when they were found on the first record, and a line for each
// covariate with its count, mean, smallest and largest value.

#include <vector>

#include "engine/data/capture_summary.h"

namespace ortolan {

struct CaptureStore;
struct Engine;

// Each covariate of the store over its animals, in double.
std::vector<CovariateSummary> summariseCovariates(const CaptureStore& store);

// Writes the summary into the listing, on a new page when the page is
// nearly full.
void writeSummaryOfCaptures(Engine& e, const CaptureSummary& s);

}  // namespace ortolan
