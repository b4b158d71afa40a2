/*
 * Complements CDTR's lower-tail probability into the upper tail.
 */
#include "engine/numerics/chi_square_tail.h"

#include "engine/numerics/cdtr.h"

namespace ortolan {

float chiSquareTail(float X, int32_t NDF) {
    if (NDF >= 1 && X <= 0.0f) return 1.0f;
    float P = 0.0f;
    int32_t IER = 0;
    CDTR(X, NDF, P, IER);
    // Tails below about 3E-8 become 0: P rounds to 1.
    return 1.0f - P;
}

}  // namespace ortolan
