#include "engine/estimators/chaoth_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/conversions.h"
#include "engine/estimators/closed_form_lines.h"
#include "engine/estimators/intervals.h"
#include "engine/likelihood/lognormal_interval.h"

namespace ortolan {

using namespace closed_form;

namespace {

constexpr int ESTIMATES = 3;

using Stop = ChaoThDetails::Stop;

// A product of two counts, formed as an integer (in 64 bits, so that no
// count can overflow it) and then taken as a real.
float countProduct(int64_t a, int64_t b) { return static_cast<float>(a * b); }

// The statistics of the method's own: D = sum i f(i), the captures;
// L = sum i(i-1) f(i); S = sum over occasion pairs of n(j) n(l).
struct CoverageSums {
    float D = 0.0f, L = 0.0f, S = 0.0f;
};

CoverageSums coverageSums(const Stats& s, int32_t t) {
    CoverageSums c;
    float squares = 0.0f;
    for (int i = 1; i <= t; ++i) {
        c.D = c.D + countProduct(i, s.FK(i));
        c.L = c.L + countProduct(static_cast<int64_t>(i) * (i - 1), s.FK(i));
    }
    for (int j = 1; j <= t; ++j) squares = squares + countProduct(s.NJ(j), s.NJ(j));
    c.S = (c.D * c.D - squares) / 2.0f;
    return c;
}

// Estimate k from the coverage C: N0 = M / C, gamma^2, N-hat, and its
// standard error by the delta method.
ChaoThDetails::Row coverageEstimate(const Stats& s, int32_t t, const CoverageSums& c, float C, int k, float TOL2) {
    const float T = static_cast<float>(t);
    const float M = s.RMT1;
    const float D = c.D, L = c.L, S = c.S;
    const float f1 = static_cast<float>(s.FK(1));
    const float N0 = M / C;
    float gamma2 = N0 * L / (2.0f * S) - 1.0f;
    if (gamma2 < 0.0f) gamma2 = 0.0f;
    const float nk = N0 + f1 * gamma2 / C;

    // Derivatives of N-hat with respect to f(i) (G) and, through S, to
    // n(j) (K); E = D C is the estimated number of captures of animals
    // caught more than once, and a(i) its derivative in f(i).
    const float E = D * C;
    const float E2 = E * E;
    const float Q = f1 * L / (2.0f * S * C);
    std::array<float, MAX_OCCASIONS> A{}, G{}, K{};
    for (int i = 1; i <= t; ++i) {
        const float ri = static_cast<float>(i);
        float ai = ri;
        if (i == 1) ai = 0.0f;
        if (i == 2 && k >= 2) ai = 2.0f * T / (T - 1.0f);
        if (i == 3 && k == 3) ai = 3.0f * T * (T - 3.0f) / ((T - 1.0f) * (T - 2.0f));
        const float first = i == 1 ? 1.0f : 0.0f;
        const float ii1 = countProduct(i, i - 1);
        const float Ai = ((ri * M + D) * E - M * D * ai) / E2;
        const float Bi = (f1 * (ri * E - D * ai) + first * D * E) / E2;
        const float Qi = (f1 * ((ri * L + D * ii1) * E - D * L * ai) + first * D * L * E) / (2.0f * S * E2);
        A[i - 1] = Ai;
        G[i - 1] = (1.0f + Q) * Ai + N0 * Qi - Bi;
    }
    for (int j = 1; j <= t; ++j) {
        const float H = (static_cast<float>(s.NJ(j)) - D) * f1 * L / (2.0f * (S * S) * C);
        K[j - 1] = N0 * H;
    }

    float V = 0.0f;
    if (gamma2 > 0.0f) {
        float fg2 = 0.0f, fg = 0.0f;
        for (int i = 1; i <= t; ++i) {
            const float fi = static_cast<float>(s.FK(i));
            fg2 = fg2 + fi * (G[i - 1] * G[i - 1]);
            fg = fg + fi * G[i - 1];
        }
        float occasions = 0.0f, pairs = 0.0f, cross = 0.0f;
        for (int j = 1; j <= t; ++j) {
            const float nj = static_cast<float>(s.NJ(j));
            occasions = occasions + nj * (1.0f - nj / nk) * (K[j - 1] * K[j - 1]);
            for (int l = 1; l <= t; ++l) {
                if (l == j) continue;
                pairs = pairs + K[j - 1] * K[l - 1] * (s.PAIRS(j, l) - countProduct(s.NJ(j), s.NJ(l)) / nk);
            }
        }
        for (int i = 1; i <= t; ++i) {
            for (int j = 1; j <= t; ++j) {
                cross = cross + G[i - 1] * K[j - 1] * (s.FDAY(j, i) - countProduct(s.FK(i), s.NJ(j)) / nk);
            }
        }
        V = fg2 - fg * fg / nk + occasions + pairs + 2.0f * cross;
        if (V < 0.0f) V = 0.0f;
    } else {
        float fa2 = 0.0f, fa = 0.0f;
        for (int i = 1; i <= t; ++i) {
            const float fi = static_cast<float>(s.FK(i));
            fa2 = fa2 + fi * (A[i - 1] * A[i - 1]);
            fa = fa + fi * A[i - 1];
        }
        V = fa2 - fa * fa / nk;
        if (V < 0.0f) V = TOL2;
    }
    return {gamma2, nk, std::sqrt(V)};
}

}  // namespace

std::string chaoThStopNote(ChaoThDetails::Stop stop) {
    const char* why = "";
    switch (stop) {
        case Stop::fewOccasions: why = "Fewer than three trapping occasions"; break;
        case Stop::noAnimals: why = "No animals captured"; break;
        case Stop::oneOccasion: why = "All captures were made on one occasion"; break;
        case Stop::noRecaptures: why = "No animal was recaptured"; break;
        case Stop::zeroCoverage: why = "The estimated sample coverage is zero"; break;
        case Stop::none: break;
    }
    return std::string(why) + ": no estimate under model M(th).";
}

Estimate fitChaoTh(const Stats& s, float TOL1, float TOL2) {
    Estimate e(CODE_MTH);
    ChaoThDetails d;
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    const float T = static_cast<float>(t);
    const float M = s.RMT1;
    const CoverageSums c = coverageSums(s, t);
    const float f1 = static_cast<float>(s.FK(1));
    const float f2 = t >= 2 ? static_cast<float>(s.FK(2)) : 0.0f;
    const float f3 = t >= 3 ? static_cast<float>(s.FK(3)) : 0.0f;

    // The "no estimate" result, with the interval collapsed to M(t+1) as the
    // log-normal interval gives it for an estimate below M(t+1).
    const auto noEstimate = [&](Stop why) {
        d.stop = why;
        e.notes.push_back(chaoThStopNote(why));
        e.lognormal = Interval::between(truncateToInt(M), truncateToInt(M));
        e.details = d;
        return e;
    };
    // Each of these makes a divisor of the method zero.
    if (t < 3) return noEstimate(Stop::fewOccasions);
    if (!(c.D > 0.0f)) return noEstimate(Stop::noAnimals);
    if (!(c.S > 0.0f)) return noEstimate(Stop::oneOccasion);
    if (!(c.D - f1 > 0.0f)) return noEstimate(Stop::noRecaptures);

    const float twoF2 = 2.0f * f2 / (T - 1.0f);
    const float sixF3 = 6.0f * f3 / ((T - 1.0f) * (T - 2.0f));
    const std::array<float, ESTIMATES> coverage = {
        1.0f - f1 / c.D,
        1.0f - (f1 - twoF2) / c.D,
        1.0f - (f1 - twoF2 + sixF3) / c.D,
    };
    for (int k = 1; k <= ESTIMATES; ++k) {
        // With t = 3 and nobody caught exactly twice the third coverage
        // estimate is exactly 0.
        if (!(coverage[k - 1] > 0.0f)) return noEstimate(Stop::zeroCoverage);
        d.rows.push_back(coverageEstimate(s, t, c, coverage[k - 1], k, TOL2));
    }

    const float NHAT = static_cast<float>(roundToInt(d.rows.back().nhat));
    const float SE = d.rows.back().se;
    for (int j = 1; j <= t; ++j) d.phat.push_back(probabilityOrZero(static_cast<float>(s.NJ(j)), NHAT));
    e.nhat = estimateOf(NHAT);
    e.se = SE;
    e.lognormal = foundInterval(lognormalInterval(NHAT, M, SE * SE, TOL1));
    e.details = d;
    return e;
}

}  // namespace ortolan
