/*
 * Fills the leading block of COV from the grids' standard errors and correlations, computing each
 * pair once and mirroring it.
 */
#include "engine/density/update.h"

#include <cmath>

#include "engine/density/corr.h"

namespace ortolan {

void UPDATE(DenWork& w) {
    if (w.DIRECT) return;
    const double strip = std::fabs(w.W0);
    // The diagonal is rewritten too, because SUMSQ inverts COV in place.
    for (int32_t i = 1; i <= w.NGRID; ++i) w.COV(i, i) = static_cast<double>(w.SEY(i) * w.SEY(i));
    for (int32_t i = 2; i <= w.NGRID; ++i) {
        for (int32_t j = 1; j <= i - 1; ++j) {
            const double c =
                static_cast<double>(w.SEY(j) * w.SEY(i)) * CORR(w.XLO, w.XHI, w.YLO, w.YHI, i, j, strip, w.INTERV);
            w.COV(i, j) = c;
            w.COV(j, i) = c;
        }
    }
}

}  // namespace ortolan
