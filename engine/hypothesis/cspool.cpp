#include "engine/hypothesis/cspool.h"

namespace ortolan {

void CSPOOL(PoolCells& O, PoolCells& E, int32_t& NDF, int32_t& NC, float& CHISQ) {
    CHISQ = 0.0f;
    int32_t L = 1;
    while (L < NC && E(L) <= POOL_THRESHOLD) {
        E(L + 1) += E(L);
        O(L + 1) += O(L);
        NDF -= 1;
        ++L;
    }
    if (E(L) <= POOL_THRESHOLD) {
        // Everything folded into the last cell: no test.
        NDF = 0;
        return;
    }

    // E(L) exceeds the threshold, so this stops at L at the latest.
    int32_t U = NC;
    while (U > L && E(U) <= POOL_THRESHOLD) {
        E(U - 1) += E(U);
        O(U - 1) += O(U);
        NDF -= 1;
        --U;
    }

    for (int32_t k = L; k <= U; ++k) {
        const float d = E(k) - O(k);
        CHISQ += d * d / E(k);
    }
    for (int32_t k = L; k <= U; ++k) {
        E(k - L + 1) = E(k);
        O(k - L + 1) = O(k);
    }
    NC = U - L + 1;
}

}  // namespace ortolan
