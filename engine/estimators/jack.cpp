#include "engine/estimators/jack.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/estimators/closed_form_lines.h"
#include "engine/estimators/histgm.h"
#include "engine/estimators/intervals.h"
#include "engine/estimators/jack_coeff.h"
#include "engine/estimators/jack_cpower.h"
#include "engine/estimators/jack_interp.h"
#include "engine/likelihood/lognormal_interval.h"

namespace ortolan {

using namespace closed_form;

namespace {

constexpr float Z95 = 1.96f;
constexpr float ALPHA = 0.05f;

void writeHeading(ResultWriter& out, const Title& title, int32_t t, int32_t mt1, int32_t ndot,
                  std::span<const int32_t> f) {
    out.line("");
    out.line(" Population estimation with variable probability of capture by animal.  ");
    out.line(" See model M(h) of the Monograph for details.");
    out.line(titleLine(title));
    out.line("");
    out.line("");
    if (t == JACK_MANY_OCCASIONS) {
        out.line(" There were a great many trapping occasions.");
    } else {
        out.line(" Number of trapping occasions was" + std::string(8, ' ') + fmtI(t, 5));
    }
    out.line(" Number of animals captured, M(t+1), was " + fmtI(mt1, 5));
    out.line(" Total number of captures, n., was " + std::string(6, ' ') + fmtI(ndot, 5));
    out.line("");
    out.line(" Frequencies of capture, f(i)");
    out.line(indexRow("    i=", t));
    out.line(frequencyRow(" f(i)=", f));
}

void writeCoefficients(ResultWriter& out, const JackCoefficients& a, int32_t orders) {
    out.line("");
    out.line(std::string(11, ' ') + "Computed jackknife coefficients");
    out.line("");
    std::string heading = std::string(11, ' ') + "N(1)";
    for (int k = 2; k <= JACK_ORDERS; ++k) heading += std::string(6, ' ') + "N(" + std::to_string(k) + ")";
    out.line(heading);
    for (int i = 1; i <= orders; ++i) {
        std::string row = "   " + fmtI(i, 4) + " ";
        for (int k = 1; k <= orders; ++k) row += fmtF(a(k, i), 6, 3) + "    ";
        out.line(row);
    }
}

void writeResults(ResultWriter& out, int32_t mt1, int32_t orders, const JackOrderValues& N,
                  const JackOrderValues& SEK, const JackOrderValues& low, const JackOrderValues& high,
                  const JackOrderValues& X) {
    out.line("");
    out.line("");
    out.line(std::string(11, ' ') + "The results of the jackknife computations");
    out.line("");
    out.line("   i" + std::string(7, ' ') + "N(i)" + std::string(4, ' ') + "SE(i)" + std::string(5, ' ') +
             ".95 Conf. Limits" + std::string(6, ' ') + "Test of N(i+1) vs. N(i)");
    out.line("   0" + fmtI(mt1, 8) + std::string(41, ' ') + "Chi-square (1 d.f.)");
    for (int k = 1; k <= orders; ++k) {
        out.line(" " + fmtI(k, 3) + fmtF(N(k), 10, 1) + fmtF(SEK(k), 10, 2) + fmtF(low(k), 10, 1) +
                 fmtF(high(k), 10, 1) + std::string(5, ' ') + fmtF(X(k), 10, 3));
    }
}

}  // namespace

Estimate JACK(EstimatorContext& ctx, const Title& title) {
    Estimate e(CODE_JACK);
    const Stats& s = ctx.stats;
    const bool print = ctx.io.PRINT;
    ResultWriter& out = ctx.out;
    const int32_t t = jackOccasions(s);
    const std::span<const int32_t> f(s.FK.data.data(), static_cast<size_t>(t));
    // For t = 31 the statistics record holds M(t+1) only in its real copy.
    const float M = s.RMT1;
    const int32_t mt1 = truncateToInt(M);

    JackCoefficients a;
    COEFF(t, a);
    const int32_t ndot = truncateToInt(s.NDOT);

    if (print) {
        out.page();
        writeHeading(out, title, t, mt1, ndot, f);
    }
    if (mt1 == 0) {
        e.notes.push_back("No animals captured.");
        if (print) {
            out.line("");
            out.line(" No animals captured.");
        }
        return e;
    }
    if (mt1 == 1) {
        e.notes.push_back("Because only one animal was captured, the estimate will be taken as 1.0, with variance 1.0");
        if (print) {
            out.line("");
            out.line(" Because only one animal was captured, the estimate will be");
            out.line(" taken as 1.0, with variance 1.0");
        }
        e.nhat = 1.0f;
        e.se = 1.0f;
        return e;
    }

    const int32_t orders = std::min(JACK_ORDERS, t);
    if (print) writeCoefficients(out, a, orders);

    JackOrderValues N, SEK, low, high, X, P, w;
    for (int k = 1; k <= JACK_ORDERS; ++k) {
        float nk = 0.0f;
        float sq = 0.0f;
        for (int i = 1; i <= t; ++i) {
            const float fi = static_cast<float>(s.FK(i));
            nk = nk + a(k, i) * fi;
            sq = sq + a(k, i) * a(k, i) * fi;
        }
        const float v = sq - nk;
        N(k) = nk;
        SEK(k) = std::sqrt(std::max(0.0f, v));
        low(k) = nk - Z95 * SEK(k);
        high(k) = nk + Z95 * SEK(k);
        X(k) = 0.0f;
        P(k) = 0.0f;
        w(k) = 0.0f;
    }

    // Test of N(k+1) against N(k): the difference is a linear combination of
    // the f(i), whose variance given M(t+1) is S.
    // With t = 0 there is no test and the one weight stays on order 1.
    const int32_t tests = std::max(0, std::min(4, t - 1));
    w(tests + 1) = 1.0f;
    for (int k = 1; k <= tests; ++k) {
        const float d = N(k + 1) - N(k);
        float sk = 0.0f;
        for (int i = 1; i <= t; ++i) {
            const float diff = a(k, i) - a(k + 1, i);
            sk = sk + static_cast<float>(s.FK(i)) * (diff * diff);
        }
        sk = sk - d * d / M;
        X(k) = sk;
        if (sk <= 0.0f) continue;
        X(k) = d * d / (sk * M / (M - 1.0f));
        if (X(k) < 1.0f) {
            P(k) = ALPHA;
        } else {
            float power = 0.0f;
            CPOWER(ALPHA, static_cast<double>(std::max(0.0f, X(k) - 1.0f)), power);
            P(k) = power;
        }
        float before = 1.0f;
        for (int j = 1; j < k; ++j) before = before * P(j);
        w(k) = (1.0f - P(k)) * before;
        w(tests + 1) = w(tests + 1) * P(k);
    }

    float nbar = 0.0f;
    for (int k = 1; k <= orders; ++k) nbar = nbar + w(k) * N(k);
    float within = 0.0f;
    float between = 0.0f;
    for (int k = 1; k <= orders; ++k) {
        within = within + w(k) * (SEK(k) * SEK(k));
        const float spread = N(k) - nbar;
        between = between + w(k) * (spread * spread);
    }
    const float vw = within + between;
    const float sew = std::sqrt(vw);

    if (print) writeResults(out, mt1, orders, N, SEK, low, high, X);

    float nhat = 0.0f;
    INTERP(ctx, a, X, nhat, N);
    const float NHAT = static_cast<float>(roundToInt(nhat));
    const float SE = sew;

    const IntervalBounds bounds = lognormalInterval(NHAT, M, vw, ctx.io.TOL2);
    e.nhat = estimateOf(NHAT);
    e.se = SE;
    e.lognormal = foundInterval(bounds);

    if (print) {
        out.line("");
        out.line("");
        out.line(" Interpolated population estimate is " + fmtI(truncateToInt(NHAT), 10) + " with standard error " +
                 fmtF(SE, 10, 4));
        out.line("");
        out.line(" Approximate 95 percent confidence interval" + fmtI(bounds.lower, 10) + " to " +
                 fmtI(bounds.upper, 10));
        out.line("");
        out.line("");
        out.line("");
        out.line(" Histogram of f(i)");
        out.line("");
        HISTGM(out, f);
    }
    return e;
}

}  // namespace ortolan
