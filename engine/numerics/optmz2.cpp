/*
 * Updates packed LDL' factors in place for a rank-one change, in one sweep over the columns. A
 * positive SIGMA goes straight to that sweep with t(0) = 1/SIGMA. A negative one first solves for
 * v, or takes it from V, sums t(N) and settles the rank; it may then refill V with the t(i) that
 * the sweep reads in place of its own recurrence.
 */
#include "engine/numerics/optmz2.h"

#include <cstddef>
#include <stdexcept>

namespace ortolan {

namespace {

// Packed positions (0-based) of D(i) and of L(i, j), j < i, both 1-based.
constexpr std::size_t pos_d(int32_t i) {
    // D(i) closes its row: D(3) is at 3 * 4 / 2 - 1 = 5, right after L(3, 1) at 3 and L(3, 2) at
    // 4.
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(i + 1) / 2 - 1;
}
constexpr std::size_t pos_l(int32_t i, int32_t j) {
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(i) / 2 +
           static_cast<std::size_t>(j - 1);
}

}  // namespace

void OPTMZ2(std::span<double> HF, int32_t N, std::span<double> Z, double SIGMA,
            std::span<double> V, int32_t& IRANK, int32_t KNOWN, double TINY) {
    if (N < 0) {
        throw std::invalid_argument("OPTMZ2: N must not be negative");
    }
    const std::size_t n = static_cast<std::size_t>(N);
    if (HF.size() < n * (n + 1) / 2 || Z.size() < n || V.size() < n) {
        throw std::invalid_argument("OPTMZ2: an array is shorter than N requires");
    }
    if (N == 0) {
        return;
    }
    auto D = [&](int32_t i) -> double& { return HF[pos_d(i)]; };
    auto L = [&](int32_t i, int32_t j) -> double& { return HF[pos_l(i, j)]; };

    if (N == 1) {
        D(1) += SIGMA * Z[0] * Z[0];
        IRANK = 1;
        if (D(1) <= 0.0) {
            D(1) = 0.0;
            IRANK = 0;
        }
        return;
    }

    // t is t(0) of the forward sweep; with `backward` set, V(i) holds the
    // precomputed t(i) instead of v(i).
    double t = 0.0;
    bool backward = false;
    if (SIGMA > 0.0) {
        t = 1.0 / SIGMA;
    } else {
        // The negated test also catches a SIGMA that is zero or NaN. With a negative SIGMA and
        // rank 0 there is no positive D to reduce, so HF stays as it is.
        if (!(SIGMA < 0.0) || IRANK == 0) {
            if (IRANK < 0) {
                IRANK = -IRANK;
            }
            return;
        }
        t = 1.0 / SIGMA;
        if (KNOWN != 0) {
            for (int32_t i = 1; i <= N; ++i) {
                if (D(i) != 0.0) {
                    t += V[i - 1] * V[i - 1] / D(i);
                }
            }
        } else {
            for (int32_t i = 1; i <= N; ++i) {
                double v = Z[i - 1];
                for (int32_t k = 1; k < i; ++k) {
                    v -= L(i, k) * V[k - 1];
                }
                if (D(i) <= 0.0) {
                    v = 0.0;
                }
                V[i - 1] = v;
                if (D(i) > 0.0) {
                    t += v * v / D(i);
                }
            }
        }

        // Here t = t(N) = 1/SIGMA + v' D^-1 v; A + SIGMA z z' stays positive
        // definite exactly when t(N) < 0.
        backward = true;
        // IRANK is negative here, since 0 has already returned: -3 becomes 2.
        if (IRANK <= 0) {
            t = 0.0;
            IRANK = -IRANK - 1;
        } else if (t > 0.0) {
            t = TINY / SIGMA;
            if (TINY == 0.0) {
                IRANK -= 1;
            }
        } else if (KNOWN <= 1) {
            backward = false;
            t = 1.0 / SIGMA;
        }
        if (backward) {
            // Takes the sum apart from t(N) downwards, so t ends as the t(0) that the sweep
            // divides by first.
            for (int32_t i = N; i >= 1; --i) {
                const double vi = V[i - 1];
                V[i - 1] = t;
                if (D(i) != 0.0) {
                    t -= vi * vi / D(i);
                }
            }
        }
    }

    double tprev = t;
    for (int32_t i = 1; i <= N; ++i) {
        // Earlier columns have already been eliminated from Z, so this entry is v(i), not the
        // caller's z(i).
        const double v = Z[i - 1];
        if (D(i) <= 0.0) {
            if (IRANK > 0 || SIGMA < 0.0 || v == 0.0) {
                continue;
            }
            IRANK = 1 - IRANK;
            // The whole remaining vector goes into this new column, so nothing is left for later
            // rows and the sweep can stop.
            D(i) = v * v / tprev;
            for (int32_t j = i + 1; j <= N; ++j) {
                L(j, i) = Z[j - 1] / v;
            }
            break;
        }
        const double a = v / D(i);
        const double tn = backward ? V[i - 1] : tprev + v * a;
        const double R = tn / tprev;
        D(i) *= R;
        // R is 0 when t(i) is 0, the singular case; stopping here avoids dividing by tn below.
        if (R == 0.0 || i == N) {
            break;
        }
        const double b = a / tn;
        if (R <= 4.0) {
            // Z comes first, because L takes the reduced Z.
            for (int32_t j = i + 1; j <= N; ++j) {
                Z[j - 1] -= v * L(j, i);
                L(j, i) += b * Z[j - 1];
            }
        } else {
            // For a large growth of D(i) this form of the same update loses
            // less to cancellation (Fletcher and Powell, 1974).
            const double gamma = tprev / tn;
            // Both forms agree because 1 - b v = tprev / tn. With t(0) = 1, D(1) = 1 and z(1) = 2,
            // tn and R are 5, b is 0.4 and gamma is 0.2. The old L is saved because Z still needs
            // it.
            for (int32_t j = i + 1; j <= N; ++j) {
                const double lji = L(j, i);
                L(j, i) = b * Z[j - 1] + gamma * lji;
                Z[j - 1] -= v * lji;
            }
        }
        tprev = tn;
    }
    // Still negative when a positive modification met no zero D with a nonzero v.
    if (IRANK < 0) {
        IRANK = -IRANK;
    }
}

}  // namespace ortolan
