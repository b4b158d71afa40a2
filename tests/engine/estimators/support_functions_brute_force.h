#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

namespace ortolan::testing {

// What a brute-force search over whole N tells about a support function F
// (a negative log-likelihood): the whole N with the smallest support, the
// real minimiser near it (golden section in 64 bits over the 32-bit N that F
// takes) with its value, and the first and last whole N whose support lies
// within 1.92 of that minimum, the profile likelihood interval.
struct BruteForce {
    int32_t best;
    double nc;
    double fmin;
    int32_t firstWithin;
    int32_t lastWithin;
};

inline BruteForce bruteForce(const std::function<double(float)>& F, int32_t from, int32_t to) {
    int32_t best = from;
    for (int32_t n = from; n <= to; ++n) {
        if (F(static_cast<float>(n)) < F(static_cast<float>(best))) best = n;
    }
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = best > from ? best - 1.0 : best, b = best + 1.0;
    for (int i = 0; i < 100; ++i) {
        const double c = b - g * (b - a), d = a + g * (b - a);
        if (F(static_cast<float>(c)) < F(static_cast<float>(d))) {
            b = d;
        } else {
            a = c;
        }
    }
    const double nc = (a + b) / 2.0;
    const double fmin = F(static_cast<float>(nc));
    int32_t first = best, last = best;
    while (first > from && F(static_cast<float>(first - 1)) <= fmin + 1.92) --first;
    while (last < to && F(static_cast<float>(last + 1)) <= fmin + 1.92) ++last;
    return {best, nc, fmin, first, last};
}

}  // namespace ortolan::testing
