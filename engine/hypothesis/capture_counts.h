#pragma once

#include <cstdint>

#include "engine/core/fortran_array.h"
#include "engine/data/capture_store.h"
#include "engine/data/occasion_list.h"

namespace ortolan {

using CountMatrix = Array2<float, MAX_OCCASIONS, MAX_OCCASIONS>;

// The animal-by-animal counts of the model-selection tests, over the listed
// occasions j = 1..t (positions in the occasion list). Counts are held as
// 32-bit reals, as the tests use them.
struct CaptureCounts {
    CountMatrix z;                   // z(r, j): animals caught exactly r times that were caught on occasion j
    CountMatrix r;                   // r(i, j): animals first caught on occasion i that were caught again on j > i
    Array1<float, MAX_OCCASIONS> m;  // m(j) = sum over i < j of r(i, j): recaptures on occasion j
    CountMatrix Q;                   // Q(i, k): animals first caught on occasion i and caught k times in all
};

// Works out the counts from the capture histories. For z, r and m an animal
// counts as caught on an occasion when the x or the y coordinate of its
// record is at least 0.1; for Q ("frequencies by day") the x coordinate
// alone decides. An occasion outside 1..NOCC counts as not caught.
CaptureCounts countCaptures(const CaptureStore& store, const OccasionList& list);

}  // namespace ortolan
