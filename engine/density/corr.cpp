/*
 * Computes the overlap of two widened rectangles as a ratio, from the sides of their intersection.
 */
#include "engine/density/corr.h"

#include <algorithm>

namespace ortolan {

double CORR(const Array1<float, MAX_GRIDS>& XLO, const Array1<float, MAX_GRIDS>& XHI,
            const Array1<float, MAX_GRIDS>& YLO, const Array1<float, MAX_GRIDS>& YHI, int32_t I, int32_t J, double W,
            float INTERV) {
    const float s = INTERV;
    // A gap makes the difference negative: sides 0-4 and 6-10 give -2, which W = 1.5 widens to 1.
    // Clamping at 0 stops two negative sides multiplying into a positive area.
    const double Lx =
        std::max(0.0, static_cast<double>(s * (std::min(XHI(I), XHI(J)) - std::max(XLO(I), XLO(J)))) + 2.0 * W);
    const double Ly =
        std::max(0.0, static_cast<double>(s * (std::min(YHI(I), YHI(J)) - std::max(YLO(I), YLO(J)))) + 2.0 * W);
    const double C = Lx * Ly;
    const auto effectiveArea = [&](int32_t k) {
        return (static_cast<double>(s * (XHI(k) - XLO(k))) + 2.0 * W) *
               (static_cast<double>(s * (YHI(k) - YLO(k))) + 2.0 * W);
    };
    // Both areas include C, so it is subtracted once.
    return C / (effectiveArea(I) + effectiveArea(J) - C);
}

}  // namespace ortolan
