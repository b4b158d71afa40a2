/*
 * Prepares the fit's inputs in the work area: gridShapes must run first, because startingValues
 * reads A and B.
 */
#include "engine/density/starting_values.h"

#include <algorithm>
#include <cmath>

namespace ortolan {

void gridShapes(DenWork& w) {
    const float pi = 4.0f * std::atan(1.0f);
    for (int32_t g = 1; g <= w.NGRID; ++g) {
        // Bounds are in trap intervals, so INTERV turns the perimeter into the distance units of
        // AREA.
        w.A(g) = 2.0f * ((w.XHI(g) - w.XLO(g)) + (w.YHI(g) - w.YLO(g))) * w.INTERV / w.AREA(g);
        w.B(g) = pi / w.AREA(g);
    }
}

void startingValues(DenWork& w) {
    double sum = 0.0;
    for (int32_t i = 1; i <= w.NGRID - 1; ++i) {
        for (int32_t j = i + 1; j <= w.NGRID; ++j) {
            const double yi = w.Y(i), yj = w.Y(j);
            const double NUM = yi * w.B(j) - yj * w.B(i);
            const double DEN = yi * w.A(j) - yj * w.A(i);
            const double DISC = DEN * DEN + 4.0 * NUM * (yj - yi);
            sum += std::max(std::sqrt(std::max(DISC, 0.0)) - DEN, 0.0);
        }
    }
    // Four grids give 6 pairs; a single grid gives none, and W0 would become 0/0.
    const int32_t pairs = w.NGRID * (w.NGRID - 1) / 2;
    w.W0 = sum / pairs;

    double D = 0.0;
    for (int32_t g = 1; g <= w.NGRID; ++g) {
        D += w.Y(g) / (1.0 + w.A(g) * w.W0 + w.B(g) * w.W0 * w.W0);
    }
    w.D0 = D / w.NGRID;
}

}  // namespace ortolan
