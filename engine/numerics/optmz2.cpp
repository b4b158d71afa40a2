#include "engine/numerics/optmz2.h"

#include <cstddef>
#include <stdexcept>

namespace ortolan {

namespace {

// Packed positions (0-based) of D(i) and of L(i, j), j < i, both 1-based.
constexpr std::size_t pos_d(int32_t i) { return static_cast<std::size_t>(i) * static_cast<std::size_t>(i + 1) / 2 - 1; }
constexpr std::size_t pos_l(int32_t i, int32_t j) {
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(i) / 2 + static_cast<std::size_t>(j - 1);
}

// One modification A + SIGMA z z' of the factors L D L' in HF, as a state
// and its steps: for a negative SIGMA, t(N) from v = L^-1 z, the rank
// decision, and the backward recurrence of t(i); then the forward sweep over
// the rows (Fletcher and Powell 1974), and the rank returned non-negative.
// The arithmetic is that of the one routine the steps were taken from, in
// the same order.
struct RankOneModification {
    std::span<double> HF;
    const int32_t N;
    std::span<double> Z;
    const double SIGMA;
    std::span<double> V;
    int32_t& IRANK;
    const int32_t KNOWN;
    const double TINY;

    // t(0) of the forward sweep; with `backward` set, V(i) holds t(i),
    // computed ahead, instead of v(i).
    double t = 0.0;
    bool backward = false;

    double& D(int32_t i) { return HF[pos_d(i)]; }
    double& L(int32_t i, int32_t j) { return HF[pos_l(i, j)]; }

    // Order 1: D(1) + SIGMA z(1)^2 directly, a value not above 0 being a
    // zero of rank 0.
    void modifyOrderOne() {
        D(1) += SIGMA * Z[0] * Z[0];
        IRANK = 1;
        if (D(1) <= 0.0) {
            D(1) = 0.0;
            IRANK = 0;
        }
    }

    // t = t(N) = 1/SIGMA + v' D^-1 v, the zero pivots left out. With KNOWN
    // set V holds v = L^-1 z already; otherwise v is solved for here by
    // forward substitution and left in V, with a zero at each zero pivot.
    void sumToLastRow() {
        t = 1.0 / SIGMA;
        if (KNOWN != 0) {
            for (int32_t i = 1; i <= N; ++i) {
                if (D(i) != 0.0) {
                    t += V[i - 1] * V[i - 1] / D(i);
                }
            }
            return;
        }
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

    // A + SIGMA z z' stays positive definite exactly when t(N) < 0. A
    // singular result asked for (IRANK <= 0) sets t(N) to 0; an indefinite
    // one is avoided by t(N) = TINY/SIGMA, with a rank lost when TINY is 0.
    // Otherwise the backward recurrence is kept only when KNOWN > 1, and the
    // sweep starts again from t(0) = 1/SIGMA.
    void decideRank() {
        backward = true;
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
    }

    // t(i-1) = t(i) - v(i)^2 / D(i) from t(N) down to t(0), each t(i) left
    // in V(i); t ends as t(0). Going backwards avoids the cancellation of
    // the forward recurrence in a negative modification.
    void recurBackward() {
        for (int32_t i = N; i >= 1; --i) {
            const double vi = V[i - 1];
            V[i - 1] = t;
            if (D(i) != 0.0) {
                t -= vi * vi / D(i);
            }
        }
    }

    // A zero pivot D(i) met in a positive modification that was asked for
    // the rank (IRANK <= 0 on entry) takes the whole remaining modification:
    // D(i) = v^2 / t(i-1) and column i of L below it z(j) / v.
    void fillZeroPivot(int32_t i, double v, double tprev) {
        IRANK = 1 - IRANK;
        D(i) = v * v / tprev;
        for (int32_t j = i + 1; j <= N; ++j) {
            L(j, i) = Z[j - 1] / v;
        }
    }

    // Column i of L below the diagonal, and z reduced by it for the rows
    // below: b = v(i) / (D(i) t(i)) with D(i) before its change.
    void updateColumn(int32_t i, double v, double a, double tn, double tprev, double R) {
        const double b = a / tn;
        if (R <= 4.0) {
            for (int32_t j = i + 1; j <= N; ++j) {
                Z[j - 1] -= v * L(j, i);
                L(j, i) += b * Z[j - 1];
            }
            return;
        }
        // For a large growth of D(i) this form of the same update loses
        // less to cancellation (Fletcher and Powell, 1974).
        const double gamma = tprev / tn;
        for (int32_t j = i + 1; j <= N; ++j) {
            const double lji = L(j, i);
            L(j, i) = b * Z[j - 1] + gamma * lji;
            Z[j - 1] -= v * lji;
        }
    }

    // The forward sweep from t(0) = t: row by row, D(i) scaled by t(i) /
    // t(i-1) and column i of L updated, t(i) = t(i-1) + v(i)^2 / D(i) or, in
    // the backward form, the t(i) left in V. It ends at the last row, at a
    // D(i) that became 0, or where a zero pivot took the modification.
    void sweep() {
        double tprev = t;
        for (int32_t i = 1; i <= N; ++i) {
            const double v = Z[i - 1];
            if (D(i) <= 0.0) {
                if (IRANK > 0 || SIGMA < 0.0 || v == 0.0) {
                    continue;
                }
                fillZeroPivot(i, v, tprev);
                return;
            }
            const double a = v / D(i);
            const double tn = backward ? V[i - 1] : tprev + v * a;
            const double R = tn / tprev;
            D(i) *= R;
            if (R == 0.0 || i == N) {
                return;
            }
            updateColumn(i, v, a, tn, tprev, R);
            tprev = tn;
        }
    }

    // The rank is returned non-negative.
    void finish() {
        if (IRANK < 0) {
            IRANK = -IRANK;
        }
    }

    void run() {
        if (N == 1) {
            modifyOrderOne();
            return;
        }
        if (SIGMA > 0.0) {
            t = 1.0 / SIGMA;
        } else {
            // A zero SIGMA (or one that is not a number), or a negative one
            // of a matrix of rank 0, leaves the factors as they are.
            if (!(SIGMA < 0.0) || IRANK == 0) {
                finish();
                return;
            }
            sumToLastRow();
            decideRank();
            if (backward) {
                recurBackward();
            }
        }
        sweep();
        finish();
    }
};

}  // namespace

void OPTMZ2(std::span<double> HF, int32_t N, std::span<double> Z, double SIGMA, std::span<double> V, int32_t& IRANK,
            int32_t KNOWN, double TINY) {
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
    RankOneModification{HF, N, Z, SIGMA, V, IRANK, KNOWN, TINY}.run();
}

}  // namespace ortolan
