#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "engine/data/capture_store.h"

namespace ortolan::testing {

// A capture of animal `animal` on occasion `occasion` at (x, y).
struct Capture {
    int animal;
    int occasion;
    float x;
    float y;
};

// A capture store over t occasions holding the captures, with XMAX and YMAX
// the largest coordinates, as the capture reader leaves them.
inline CaptureStore storeWithCaptures(int t, const std::vector<Capture>& captures) {
    CaptureStore store;
    store.NOCC = t;
    for (const Capture& c : captures) {
        store.NANIM = std::max(store.NANIM, c.animal);
        store.XCAP((c.animal - 1) * t + c.occasion) = c.x;
        store.YCAP((c.animal - 1) * t + c.occasion) = c.y;
        store.XMAX = std::max(store.XMAX, c.x);
        store.YMAX = std::max(store.YMAX, c.y);
    }
    store.CAPRD = store.NANIM > 0;
    return store;
}

// A matrix of captures per station, M[r - 1][c - 1] for row r, column c.
using StationMatrix = std::vector<std::vector<int>>;

// Captures that put M[r - 1][c - 1] captures at station (c, r), filling the
// t occasions of one animal after another. The coordinates are offset from
// the station by amounts that round back to it (0, +0.25, -0.5, +0.49,
// -0.25), so that the counts also exercise the rounding half up.
inline std::vector<Capture> capturesOfMatrix(const StationMatrix& M, int t) {
    constexpr std::array<float, 5> kJitter = {0.0f, 0.25f, -0.5f, 0.49f, -0.25f};
    std::vector<Capture> out;
    int n = 0;
    for (size_t r = 0; r < M.size(); ++r) {
        for (size_t c = 0; c < M[r].size(); ++c) {
            for (int i = 0; i < M[r][c]; ++i, ++n) {
                const float dx = kJitter[static_cast<size_t>(n) % kJitter.size()];
                const float dy = kJitter[static_cast<size_t>(n + 2) % kJitter.size()];
                out.push_back({n / t + 1, n % t + 1, static_cast<float>(c + 1) + dx, static_cast<float>(r + 1) + dy});
            }
        }
    }
    return out;
}

// Station matrices whose tests were worked out by an independent Python
// script (standard library only): row, column and ring sums of the matrix,
// the ring of station (c, r) being min(c - 1, r - 1, NCOL - c, NROW - r) + 1
// capped at NRING; Pearson's X^2 in 64-bit; the upper tail of chi-square by
// its closed forms (even df: the Poisson sum; odd df: erfc plus the
// half-integer gamma series).

// 6 columns by 7 rows, cell (3c + 5r) mod 7: equal column sums, three rings.
inline StationMatrix matrixA() {
    StationMatrix M(7, std::vector<int>(6));
    for (int r = 1; r <= 7; ++r)
        for (int c = 1; c <= 6; ++c) M[r - 1][c - 1] = (3 * c + 5 * r) % 7;
    return M;
}

// 9 columns by 8 rows, cell (c r) mod 3 plus 1 on the outer ring and plus 4
// inside it: a deficit at the edge, four rings.
inline StationMatrix matrixB() {
    StationMatrix M(8, std::vector<int>(9));
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 9; ++c) {
            const bool outer = c == 1 || r == 1 || c == 9 || r == 8;
            M[r - 1][c - 1] = (c * r) % 3 + (outer ? 1 : 4);
        }
    return M;
}

}  // namespace ortolan::testing
