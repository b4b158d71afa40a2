/*
 * Solves for the point where F crosses a level kRise above F(XMIN). Three evaluations set the
 * level and test the bracket, then each pass adds one evaluation and replaces whichever end has
 * the new point's sign.
 */
#include "engine/numerics/rtflsp.h"

#include <cmath>
#include <cstdint>

namespace ortolan {

namespace {

constexpr float kRise = 1.92f;  // chi-square(1) 95 percent point / 2
constexpr int32_t kMaxSteps = 400;
constexpr float kNoBracket = -1.0f;

}  // namespace

float RTFLSP(const SupportFunction& F, float XMIN, float X1, float X2, float TOL) {
    const float fmin = static_cast<float>(F(XMIN));
    const float target = fmin + kRise;
    const float f1 = static_cast<float>(F(X1));
    const float f2 = static_cast<float>(F(X2));
    const float g1 = target - f1;
    const float g2 = target - f2;
    if (g1 * g2 > 0.0f) {
        return kNoBracket;
    }

    // xl is the end where g < 0 (F above the target).
    float xl, xh, fl, fh;
    if (g1 < 0.0f) {
        xl = X1;
        xh = X2;
        fl = g1;
        fh = g2;
    } else {
        xl = X2;
        xh = X1;
        fl = g2;
        fh = g1;
    }
    float dx = xh - xl;

    float r = xl;
    for (int32_t step = 0; step < kMaxSteps; ++step) {
        // With fl = -1 and fh = 3 the fraction is -1 / -4 = 0.25, so r lies a quarter of the way
        // from xl to xh. dx is signed, so this also holds when xl is the larger abscissa.
        r = xl + dx * fl / (fl - fh);
        const float fr = static_cast<float>(F(r));
        const float f = target - fr;
        float del;
        if (f < 0.0f) {
            del = xl - r;
            xl = r;
            fl = f;
        } else {
            del = xh - r;
            xh = r;
            fh = f;
        }
        dx = xh - xl;
        if (f == 0.0f || std::fabs(del) < TOL) {
            return r;
        }
    }
    return r;
}

}  // namespace ortolan
