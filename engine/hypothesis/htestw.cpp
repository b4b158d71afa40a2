#include "engine/hypothesis/htestw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/findet.h"
#include "engine/hypothesis/capture_counts.h"
#include "engine/hypothesis/cspool.h"
#include "engine/hypothesis/htest_lines.h"
#include "engine/hypothesis/model_choice.h"
#include "engine/likelihood/support_functions.h"
#include "engine/likelihood/support_functions_minimum.h"
#include "engine/numerics/bincof.h"
#include "engine/numerics/chi_square_tail.h"

namespace ortolan {

namespace {

constexpr float kNoRecaptures = 0.5f;      // fewer recaptures than this: none
constexpr float kNotPerformed = 0.5f;      // probability of a test not performed
constexpr float kAboveM = 1.000001f;       // the M(t) search starts just above M(t+1)
constexpr int32_t kLargeCohort = 20;       // test 6 uses cohorts of more first captures
constexpr float kSmallVariance = 1.0e-6f;  // test 6 drops a cohort of smaller variance

constexpr int32_t M_O = 1, M_H = 2, M_B = 3, M_BH = 4, M_T = 5;

// x^n for n >= 0 by repeated squaring in 32-bit arithmetic, as a real raised
// to an integer power is evaluated (libgcc's __powisf2): no exp/log, and
// exact for the small integer powers of 0 and 1.
float powi(float x, int32_t n) {
    float y = (n % 2 != 0) ? x : 1.0f;
    while ((n >>= 1) != 0) {
        x = x * x;
        if (n % 2 != 0) y = y * x;
    }
    return y;
}

// What the procedure carries from test to test, and the result it builds.
struct Procedure {
    HypothesisContext& ctx;
    const Stats& s;
    const int32_t T;
    const float RT;
    const float M;  // M(t+1)
    const bool print;
    const bool debug;
    Array1<int32_t, MAX_OCCASIONS> u;
    CaptureCounts counts;
    TestProbabilities p;
    float N0 = 0.0f;  // N under M(o)
    int32_t FC = 0;   // failure criterion of M(b)
    float Nb = 0.0f;  // N under M(b), when FC > 0
    float pb = 0.0f;  // p-hat under M(b), when FC > 0
    ModelSelection result;

    Procedure(HypothesisContext& c, const OccasionList& list)
        : ctx(c),
          s(c.stats),
          T(std::clamp(c.stats.ITT, 0, MAX_OCCASIONS)),
          RT(c.stats.RTT),
          M(c.stats.RMT1),
          print(c.io.PRINT),
          debug(c.io.PRINT && c.io.DEBUG),
          counts(countCaptures(c.captures, list)) {
        for (int32_t j = 1; j <= T; ++j) u(j) = s.u(j);
        p.fill(kNotPerformed);
        for (int32_t j = 1; j <= T; ++j) {
            result.occasions.push_back(list.OCCLST(j));
            result.n.push_back(s.NJ(j));
            result.u.push_back(u(j));
            result.f.push_back(s.FK(j));
        }
        for (int32_t j = 1; j <= T + 1; ++j) result.M.push_back(s.BIGM(j));
        result.debug = debug;
        if (debug) result.counts = counts;
    }

    // A new entry of the result's list of tests.
    SelectionTest& test(std::string_view name, int32_t null, int32_t alternative, bool againstNotModel = false) {
        SelectionTest t;
        t.name = name;
        t.nullModel = null;
        t.alternative = alternative;
        t.againstNotModel = againstNotModel;
        result.tests.push_back(t);
        return result.tests.back();
    }
};

void noRecaptures(HypothesisContext& ctx, ModelSelection& result) {
    writeNoRecaptures(ctx.out);
    ctx.MODSEL = MODSEL_TBH;
    result.stopped = true;
    result.MODSEL = MODSEL_TBH;
}

// The N that minimises a support function, searched from [XLO, XHI]; the
// interval moves on by M(t+1) while the minimum lies at its upper end. A
// search that ended without a clear minimum leaves its warning.
float minimumN(Procedure& pr, const SupportFunction& F, float XLO, float XHI, std::string_view model,
               std::optional<std::string>& warning) {
    const SupportMinimum m = minimiseSupport(F, XLO, XHI, pr.M, pr.ctx.io.TOL1, pr.ctx.io.TOL2);
    if (m.status == SupportSearch::wideningLimit) {
        warning = "No minimum of the " + std::string(model) + " likelihood within " + std::to_string(MAX_WIDENINGS) +
                  " widenings; the last N reached is used.";
    } else if (m.status != SupportSearch::found) {
        warning =
            "The minimiser did not converge for the " + std::string(model) + " likelihood; the last N reached is used.";
    }
    return m.x;
}

// The probability of a test with a pooled table: of a larger value, or
// "too small" (0.5) when no degrees of freedom are left.
float resultOrTooSmall(float chisq, int32_t ndf, SelectionTest& t) {
    t.chisq = chisq;
    t.ndf = ndf;
    t.performed = ndf > 0;
    t.probability = ndf > 0 ? chiSquareTail(chisq, ndf) : kNotPerformed;
    return t.probability;
}

void performed(SelectionTest& t, float chisq, int32_t ndf, float probability) {
    t.performed = true;
    t.chisq = chisq;
    t.ndf = ndf;
    t.probability = probability;
}

// Pools a table of cells, keeping both forms of it for the debug tables.
float pooled(Procedure& pr, SelectionTest& t, int32_t a, std::string_view middle, int32_t b, PoolCells& E, PoolCells& O,
             int32_t& NC, int32_t& NDF) {
    PoolingTables tables;
    if (pr.debug) {
        tables.a = a;
        tables.middle = middle;
        tables.b = b;
        tables.E = E;
        tables.O = O;
        tables.NC = NC;
    }
    float chisq = 0.0f;
    CSPOOL(O, E, NDF, NC, chisq);
    if (pr.debug) {
        tables.pooledE = E;
        tables.pooledO = O;
        tables.pooledNC = NC;
        t.pooling.push_back(tables);
    }
    return chisq;
}

// Test 1, M(o) against M(h): the frequencies of capture f(0..t), f(0) the
// animals never caught, against the binomial expectations under M(o).
void test1(Procedure& pr) {
    const int32_t T = pr.T;
    const float p0 = pr.s.NDOT / (pr.N0 * pr.RT);
    const float q0 = 1.0f - p0;
    PoolCells E, O;
    int32_t NC = T + 1, NDF = T - 2;
    E(1) = pr.N0 * powi(q0, T);
    O(1) = pr.N0 - pr.M;
    for (int32_t j = 1; j <= T; ++j) {
        E(j + 1) = pr.N0 * BINCOF(T, j) * powi(p0, j) * powi(q0, T - j);
        O(j + 1) = static_cast<float>(pr.s.FK(j));
    }
    SelectionTest& t = pr.test("1", M_O, M_H);
    const float chisq = pooled(pr, t, M_O, " vs. ", M_H, E, O, NC, NDF);
    pr.p[0] = resultOrTooSmall(chisq, NDF, t);
}

// Test 2, M(o) against M(b): the M(b) probability of first capture against
// the recapture rate c = m./M., a z-test squared with 1 degree of freedom.
// M(b) has a finite estimate only when the failure criterion
// sum (t + 1 - 2j) u(j) is positive (the first captures fall off).
void test2(Procedure& pr) {
    const int32_t T = pr.T;
    pr.FC = 0;
    for (int32_t j = 1; j <= T; ++j) pr.FC += (T + 1 - 2 * j) * pr.u(j);
    SelectionTest& t = pr.test("2", M_O, M_B);
    t.failureCriterion = pr.FC;
    if (pr.FC <= 0) {
        pr.p[1] = kNotPerformed;
        return;
    }
    const Stats& s = pr.s;
    const float c = s.MDOT / s.SUMM;
    pr.Nb = minimumN(
        pr, [&s](float n) { return H010ML(s, n); }, pr.M, pr.N0 + pr.M, "M(b)", t.searchWarning);
    const float phat = pr.M / (pr.Nb * pr.RT - s.SUMM);
    const float q = 1.0f - phat;
    const float Q = powi(q, T);
    const float tp = pr.RT * phat;
    const float pq = phat * q;
    const float varP = -(1.0f - Q) * (pq * pq) / (pr.Nb * (tp * tp * Q - (1.0f - Q) * (1.0f - Q) * q));
    const float varC = c * (1.0f - c) / s.SUMM;
    const float d = phat - c;
    const float chisq = d * d / (varP + varC);
    pr.pb = phat;
    pr.p[1] = chiSquareTail(chisq, 1);
    performed(t, chisq, 1, pr.p[1]);
}

// Test 3, M(o) against M(t): with p(j) = n(j)/N and q(j) = 1 - p(j) at the
// M(t) estimate, A - B^2/C over the occasions with captures, where
// A = sum n/q, B = sum n/(p q), C = sum n/(p^2 q); t - 1 degrees of freedom.
void test3(Procedure& pr) {
    SelectionTest& t = pr.test("3", M_O, M_T);
    const Stats& s = pr.s;
    const float Nt = minimumN(
        pr, [&s](float n) { return H001ML(s, n); }, pr.M * kAboveM, pr.N0 + pr.M, "M(t)", t.searchWarning);
    float A = 0.0f, B = 0.0f, C = 0.0f;
    for (int32_t j = 1; j <= pr.T; ++j) {
        if (s.NJ(j) <= 0) continue;
        const float n = static_cast<float>(s.NJ(j));
        const float pj = n / Nt;
        const float qj = 1.0f - pj;
        A += n / qj;
        B += n / (pj * qj);
        C += n / (pj * pj * qj);
    }
    const float chisq = A - B * B / C;
    pr.p[2] = chiSquareTail(chisq, pr.T - 1);
    performed(t, chisq, pr.T - 1, pr.p[2]);
}

// The table of test 4 by frequency of capture: for each r with at least 2t
// animals caught r times, whether their captures z(r, j) are spread evenly
// over the occasions. Worked out only to be printed.
void frequencyTable(Procedure& pr) {
    const int32_t T = pr.T;
    for (int32_t j = 1; j <= T; ++j) pr.result.frequencyTable = pr.result.frequencyTable || pr.s.FK(j) >= 2 * T;
    if (!pr.result.frequencyTable) return;
    for (int32_t r = 1; r <= T - 1; ++r) {
        const int32_t f = pr.s.FK(r);
        if (f < 2 * T) continue;
        const float E = static_cast<float>(r * f) / pr.RT;
        float sum = 0.0f;
        for (int32_t j = 1; j <= T; ++j) {
            const float d = pr.counts.z(r, j) - E;
            sum += d * d / E;
        }
        const float chisq = (pr.RT - 1.0f) / (pr.RT - static_cast<float>(r)) * sum;
        pr.result.frequencyRows.push_back({r, chisq, T - 1, chiSquareTail(chisq, T - 1)});
    }
}

// Test 4, goodness of fit of M(h): under M(h) the n(j) differ only by chance;
// (t - 1) S1 / (t S2) with S1 = sum (n(j) - n./t)^2 and
// S2 = sum (i f(i)/t)(1 - i/t), t - 1 degrees of freedom.
void test4(Procedure& pr) {
    const int32_t T = pr.T;
    const float nbar = pr.s.NDOT / pr.RT;
    float S1 = 0.0f, S2 = 0.0f;
    for (int32_t j = 1; j <= T; ++j) {
        const float d = static_cast<float>(pr.s.NJ(j)) - nbar;
        S1 += d * d;
    }
    for (int32_t i = 1; i <= T; ++i) {
        S2 += (static_cast<float>(i * pr.s.FK(i)) / pr.RT) * (1.0f - static_cast<float>(i) / pr.RT);
    }
    const float chisq = (pr.RT - 1.0f) * (S1 / S2) / pr.RT;
    pr.p[3] = chiSquareTail(chisq, T - 1);
    performed(pr.test("4", M_H, M_H, true), chisq, T - 1, pr.p[3]);
    frequencyTable(pr);
}

// Test 5, goodness of fit of M(b): 5a, the first captures u(j) against
// N p (1 - p)^(j-1); 5b, the recaptures m(j) and the marked animals not
// recaptured, M(j) - m(j), against shares of their totals in proportion to
// M(j). The two parts are kept as tests of their own as well.
void test5(Procedure& pr) {
    const int32_t T = pr.T;
    SelectionTest& total = pr.test("5", M_B, M_B, true);
    float chisqA = 0.0f;
    int32_t ndfA = T - 2;
    if (pr.FC > 0) {
        PoolCells E, O;
        int32_t NC = T;
        for (int32_t j = 1; j <= T; ++j) {
            E(j) = pr.Nb * pr.pb * powi(1.0f - pr.pb, j - 1);
            O(j) = static_cast<float>(pr.u(j));
        }
        chisqA = pooled(pr, total, M_B, " vs. not", M_B, E, O, NC, ndfA);
    }

    int32_t ndfB = T - 2;
    float mtot = 0.0f, w = 0.0f;
    for (int32_t j = 2; j <= T; ++j) {
        mtot += pr.counts.m(j);
        w += static_cast<float>(pr.s.BIGM(j)) - pr.counts.m(j);
    }
    float chisqB = 0.0f;
    for (int32_t j = 2; j <= T; ++j) {
        const int32_t Mj = pr.s.BIGM(j);
        if (Mj <= 0) {
            ndfB -= 1;
            continue;
        }
        const float mj = pr.counts.m(j);
        const float E1 = static_cast<float>(Mj) * mtot / pr.s.SUMM;
        const float E2 = w * static_cast<float>(Mj) / pr.s.SUMM;
        const float d1 = E1 - mj;
        const float d2 = E2 - (static_cast<float>(Mj) - mj);
        chisqB += d1 * d1 / E1 + d2 * d2 / E2;
    }

    const float chisq = chisqA + chisqB;
    const int32_t ndf = ndfB + (pr.FC > 0 ? ndfA : 0);
    pr.p[4] = resultOrTooSmall(chisq, ndf, total);

    SelectionTest& a = pr.test("5a", M_B, M_B, true);
    a.failureCriterion = pr.FC;
    if (pr.FC > 0) resultOrTooSmall(chisqA, ndfA, a);
    resultOrTooSmall(chisqB, ndfB, pr.test("5b", M_B, M_B, true));
}

// Test 6, goodness of fit of M(t): for each cohort of more than 20 first
// captures on occasion i <= t - 3, the variance of its numbers of recaptures
// against the variance expected under M(t), V = R - sum_j (r(i, j)/u(i))^2.
void test6(Procedure& pr) {
    const int32_t T = pr.T;
    const CaptureCounts& c = pr.counts;
    int32_t ndf = 0;
    for (int32_t i = 1; i <= T - 3; ++i) ndf += pr.u(i) - 1;
    float chisq = 0.0f;
    for (int32_t i = 1; i <= T - 3; ++i) {
        const int32_t ui = pr.u(i);
        if (ui <= kLargeCohort) {
            ndf -= ui - 1;
            continue;
        }
        const float fu = static_cast<float>(ui);
        const int32_t L = T - i + 1;
        float R = 0.0f;
        for (int32_t k = 1; k <= L; ++k) R += static_cast<float>(k - 1) * c.Q(i, k) / fu;
        float SS = 0.0f;
        for (int32_t k = 1; k <= L; ++k) {
            const float d = static_cast<float>(k - 1) - R;
            SS += d * d * c.Q(i, k);
        }
        float V = R;
        for (int32_t j = i + 1; j <= T; ++j) {
            const float share = c.r(i, j) / fu;
            V -= share * share;
        }
        if (V >= kSmallVariance) {
            chisq += SS / V;
        } else {
            ndf -= ui - 1;
        }
    }
    pr.p[5] = resultOrTooSmall(chisq, ndf, pr.test("6", M_T, M_T, true));
}

// Test 7, M(h) against M(bh): under M(h) the first capture of an animal
// caught r times falls on occasion j with probability C(t - j, r - 1)/C(t, r);
// the pooled tables for r = 1..t-1 are added up.
void test7(Procedure& pr) {
    const int32_t T = pr.T;
    SelectionTest& t = pr.test("7", M_H, M_BH);
    int32_t ndf = 0;
    float chisq = 0.0f;
    for (int32_t r = 1; r <= T - 1; ++r) {
        const int32_t f = pr.s.FK(r);
        if (f <= 0) continue;
        PoolCells E, O;
        int32_t NC = T - r + 1;
        for (int32_t j = 1; j <= NC; ++j) {
            E(j) = static_cast<float>(f) * BINCOF(T - j, T - r - j + 1) / BINCOF(T, r);
            O(j) = pr.counts.Q(j, r);
        }
        int32_t ndfR = T - r;
        chisq += pooled(pr, t, M_H, " vs. ", M_BH, E, O, NC, ndfR);
        ndf += ndfR;
    }
    pr.p[6] = resultOrTooSmall(chisq, ndf, t);
}

}  // namespace

ModelSelection HTESTW(HypothesisContext& ctx, const OccasionList& list) {
    if (list.NSEL <= 0) {
        ModelSelection stopped;
        noRecaptures(ctx, stopped);
        return stopped;
    }
    Procedure pr(ctx, list);
    if (pr.s.MDOT < kNoRecaptures) {
        if (pr.print) writeModelSelectionStart(ctx.out, ctx.captures.DATLBL, pr.result);
        noRecaptures(ctx, pr.result);
        return std::move(pr.result);
    }

    const Stats& s = pr.s;
    const float xhi = pr.M + (pr.RT - 1.0f) * s.NDOT * s.NDOT / (2.0f * pr.RT * s.MDOT);
    pr.N0 = minimumN(
        pr, [&s](float n) { return H000ML(s, n); }, pr.M, xhi, "M(o)", pr.result.searchWarning);

    test1(pr);
    test2(pr);
    test3(pr);
    test4(pr);
    test5(pr);
    test6(pr);
    test7(pr);
    for (int32_t k = 1; k <= 7; ++k) ctx.TSTPRB[k] = pr.p[k - 1];

    const ModelChoice choice = chooseModel(modelCriteria(pr.p));
    ctx.MODSEL = choice.MODSEL;
    pr.result.choice = choice;
    pr.result.MODSEL = choice.MODSEL;
    if (pr.print) writeModelSelection(ctx.out, ctx.captures.DATLBL, pr.result);
    return std::move(pr.result);
}

}  // namespace ortolan
