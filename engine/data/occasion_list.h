#pragma once

#include <cstdint>

#include "engine/core/fortran_array.h"
#include "engine/data/capture_store.h"

namespace ortolan {

// The occasions a task works on, in the order listed: OCCLST(1..NSEL).
struct OccasionList {
    Array1<int32_t, MAX_OCCASIONS> OCCLST;
    int32_t NSEL = 0;

    // The full list 1..t.
    void setAll(int32_t t) {
        NSEL = t < MAX_OCCASIONS ? t : MAX_OCCASIONS;
        for (int j = 1; j <= NSEL; ++j) OCCLST(j) = j;
    }
};

}  // namespace ortolan
