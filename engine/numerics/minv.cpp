#include "engine/numerics/minv.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace ortolan {

void MINV(std::span<double, MATRIX20_SIZE> A, int32_t N, int32_t K, MinvReport& report) {
    static_cast<void>(K);
    if (N < 0 || N > MATRIX20_LD) {
        throw std::invalid_argument("MINV: the order N must lie in 0..20");
    }
    report.rows.clear();
    if (N == 0) {
        return;
    }
    A[idx20(1, 1)] = 1.0 / A[idx20(1, 1)];

    std::array<double, MATRIX20_LD> v{};
    for (int32_t k = 2; k <= N; ++k) {
        for (int32_t i = 1; i < k; ++i) {
            double sum = 0.0;
            for (int32_t j = 1; j < k; ++j) {
                sum += A[idx20(i, j)] * A[idx20(j, k)];
            }
            v[i - 1] = -sum;
        }
        double s = A[idx20(k, k)];
        for (int32_t j = 1; j < k; ++j) {
            s += v[j - 1] * A[idx20(j, k)];
        }
        // Written as "not at least the threshold" so that a ratio that is not
        // a number (a zero or NaN diagonal with a zero pivot) is reported too.
        if (!(std::fabs(s / A[idx20(k, k)]) >= MINV_PIVOT_THRESHOLD)) {
            report.rows.push_back(k);
        }
        s = 1.0 / s;
        A[idx20(k, k)] = s;
        for (int32_t j = 1; j < k; ++j) {
            for (int32_t i = 1; i < k; ++i) {
                A[idx20(i, j)] += v[i - 1] * v[j - 1] * s;
            }
        }
        for (int32_t i = 1; i < k; ++i) {
            const double e = s * v[i - 1];
            A[idx20(i, k)] = e;
            A[idx20(k, i)] = e;
        }
    }
}

}  // namespace ortolan
