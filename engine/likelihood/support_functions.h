#pragma once

#include <cstdint>

#include "engine/core/fortran_array.h"
#include "engine/data/stats.h"

namespace ortolan {

// Support functions of the likelihood estimators: the negative log-likelihood
// of the data at population size N, the capture probabilities replaced by
// their maximum-likelihood values for that N (the closed-population models of
// the reference monograph). Callers turn one into a
// SupportFunction with a lambda, [&](float n) { return H000ML(stats, n); },
// for LOCALM and RTFLSP.
//
// Precision: N arrives as a 32-bit real; every statistic is widened and all
// arithmetic is 64-bit, lnG is DLGAMA. The constant terms are those the
// estimators print in their debug lines, so they are kept exactly.
//
// The functions are meant for N >= M(t+1). A product x ln y whose factor x is
// exactly 0 counts as 0, its limit, so that the boundary N = M(t+1) (where a
// maximum-likelihood probability may be 1) gives the likelihood's value there
// rather than a not-a-number; any other degenerate argument gives an infinity
// or a not-a-number, never a fault.

// M(o), constant p: with p = n. / (t N),
// -[lnG(N+1) - lnG(N-M+1) + n. ln p + (t N - n.) ln(1 - p)].
double H000ML(const Stats& s, float N);

// M(t), p(j) = n(j) / N on occasion j (Darroch 1958):
// -[lnG(N+1) - lnG(N-M+1) - t N ln N + sum_j (n(j) ln n(j) + (N - n(j)) ln(N - n(j)))],
// the term n(j) ln n(j) dropped when n(j) < 1.0E-05.
double H001ML(const Stats& s, float N);

// M(b), constant probability of first capture (Zippin 1956): with
// T = t N - S and p = M / T,
// -[lnG(N+1) - lnG(N-M+1) + M ln p + (T - M) ln(1 - p) - sum_j lnG(u(j)+1)].
double H010ML(const Stats& s, float N);

// What BREMOV prepares for H110ML before each fit of its model k, and what
// H110ML leaves there at each call.
struct H110Inputs {
    int32_t k = 1;                     // p is constant from occasion k on, 1 <= k <= t
    Array1<int32_t, MAX_OCCASIONS> u;  // u(1..k-1), the new animals of the first occasions
    double C0 = 0.0;                   // sum_{j=1..t} lnG(u(j) + 1)
    double C8 = 0.0;                   // sum_{j=k..t} (M - M(j))
    double C10 = 0.0;                  // sum_{j=k..t} M(j) + (M - M(k))
    // Out, at the N of the last call:
    double pk = 0.0;  // the constant probability of first capture
    double S1 = 0.0;  // sum_{j<k, u(j) != 0} u(j) ln p(j)
    double S2 = 0.0;  // sum_{j<k} (N - M(j+1)) ln((N - M(j+1)) / (N - M(j)))
};

// Generalized removal with a free probability p(j) = u(j) / (N - M(j)) on
// each occasion j < k and a constant p_k from occasion k on (the removal
// models of M(bh)):
// p_k = (M - M(k)) / ((t - k + 1)(N - M) + C8),
// -[lnG(N+1) - lnG(N-M+1) + S1 + S2 + (M - M(k)) ln p_k
//   + ((t - k + 1) N - C10) ln(1 - p_k) - C0].
double H110ML(const Stats& s, H110Inputs& in, float N);

}  // namespace ortolan
