/*
 * Keeps a running sum, sum of squares and count for each tally K, and turns them into a mean,
 * standard deviation and 95 percent interval. STATS adds one value at a time; CALC only reads the
 * sums, so it can be called at any point.
 */
#include "engine/simulation/stats_calc.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ortolan {

namespace {

// Entry i (i = 2..30) is the 0.975 quantile of Student's t with i - 1
// degrees of freedom; entry 31 serves every larger count. Entry 1 is unused.
constexpr std::array<float, 32> kStudentT95 = {
    0.0f,   0.0f,   12.706f, 4.303f, 3.182f, 2.776f, 2.571f, 2.447f, 2.365f, 2.306f, 2.262f,
    2.228f, 2.201f, 2.179f,  2.160f, 2.145f, 2.131f, 2.120f, 2.110f, 2.101f, 2.093f, 2.086f,
    2.080f, 2.074f, 2.069f,  2.064f, 2.060f, 2.056f, 2.052f, 2.048f, 2.045f, 1.960f,
};

}  // namespace

void STATS(Tallies& tallies, float X, int32_t K) {
    tallies.SUMS(K) += X;
    tallies.SQRSUM(K) =
        static_cast<float>(static_cast<double>(tallies.SQRSUM(K)) + static_cast<double>(X) * static_cast<double>(X));
    tallies.COUNT(K) += 1;
}

// Indexed by the number of values, not the degrees of freedom: 10 values give 2.262.
float studentT95(int32_t count) { return kStudentT95[static_cast<size_t>(std::clamp(count, 2, 31))]; }

void CALC(const Tallies& tallies, float& MEAN, float& SD, float& LOW, float& UPP, int32_t& N, int32_t K) {
    const float sum = tallies.SUMS(K);
    MEAN = sum;
    SD = LOW = UPP = 0.0f;
    N = tallies.COUNT(K);
    // MEAN stays the plain sum here, so a single value 5 gives MEAN 5 and zeros for the rest.
    if (N <= 1 || sum <= 0.0f) return;
    const double n = static_cast<double>(N);
    MEAN = static_cast<float>(static_cast<double>(sum) / n);
    // Values 2, 4 and 6 give 56 - 144 / 3 = 8, so SD is 2. Rounding in the float sums can push
    // this below zero, which counts as no spread.
    const double spread = static_cast<double>(tallies.SQRSUM(K)) - static_cast<double>(sum) * sum / n;
    SD = spread < 0.0 ? 0.0f : static_cast<float>(std::sqrt(spread / (n - 1.0)));
    const float SE = static_cast<float>(static_cast<double>(SD) / std::sqrt(n));
    const float T = studentT95(N);
    LOW = MEAN - T * SE;
    UPP = MEAN + T * SE;
}

}  // namespace ortolan
