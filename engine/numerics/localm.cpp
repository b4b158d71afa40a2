#include "engine/numerics/localm.h"

#include <cmath>

namespace ortolan {

namespace {

constexpr float kGolden = 0.381966f;  // (3 - sqrt 5) / 2

}  // namespace

LocalMinimum LOCALM(float A, float B, float EPS, float TOL, const SupportFunction& F) {
    float a = A;
    float b = B;
    float x = a + kGolden * (b - a);
    float v = x;
    float w = x;
    float e = 0.0f;  // the step before last: parabolic steps must shrink
    float d = 0.0f;
    float fx = static_cast<float>(F(x));
    float fv = fx;
    float fw = fx;

    for (int32_t iteration = 0;; ++iteration) {
        const float xm = (a + b) / 2.0f;
        const float tol1 = EPS * std::fabs(x) + TOL;
        const float t2 = 2.0f * tol1;
        if (std::fabs(x - xm) <= t2 - (b - a) / 2.0f) {
            return {x, fx, iteration, true};
        }
        if (iteration == LOCALM_MAX_ITERATIONS) {
            return {x, fx, iteration, false};
        }

        bool parabolic = false;
        if (std::fabs(e) > tol1) {
            float r = (x - w) * (fx - fv);
            float q = (x - v) * (fx - fw);
            float p = (x - v) * q - (x - w) * r;
            q = 2.0f * (q - r);
            if (q > 0.0f) {
                p = -p;
            }
            q = std::fabs(q);
            r = e;
            e = d;
            // Accept the parabola's vertex only if it lies inside the bracket
            // and the step is less than half the step before last.
            if (std::fabs(p) < std::fabs(q * r / 2.0f) && q * (a - x) < p && p < q * (b - x)) {
                d = p / q;
                const float u = x + d;
                // F must not be evaluated too close to an end of the bracket.
                if (u - a < t2 || b - u < t2) {
                    d = (x < xm) ? tol1 : -tol1;
                }
                parabolic = true;
            }
        }
        if (!parabolic) {
            e = (x >= xm) ? a - x : b - x;
            d = kGolden * e;
        }

        // Never step by less than tol1: closer points would not be told apart.
        float u;
        if (std::fabs(d) >= tol1) {
            u = x + d;
        } else {
            u = (d > 0.0f) ? x + tol1 : x - tol1;
        }
        const float fu = static_cast<float>(F(u));

        if (fu <= fx) {
            if (u < x) {
                b = x;
            } else {
                a = x;
            }
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
        } else {
            if (u < x) {
                a = u;
            } else {
                b = u;
            }
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
}

}  // namespace ortolan
