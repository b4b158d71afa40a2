// The M(tb) fit keeps the powers and logarithms it has formed (MtbPowers) and
// forms UPDAT's sums two rows at a time. Both must give the bits of the
// formulas as written, whatever sequence of parameters the fit passes
// through: checked here against the formulas formed afresh at every step.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "engine/estimators/mtb/model.h"
#include "engine/estimators/mtb/steps.h"
#include "tests/engine/estimators/mtb_test_support.h"

namespace ortolan {
namespace {

bool sameBits(double x, double y) {
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
    return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y);
}

// MODEL(true, true), then XLOG and CLIKEQ, as the formulas are written.
struct Plain {
    double C[21] = {}, DCDP[21] = {}, DCDT[21] = {}, SCORE[21] = {};
    double XLL = 0.0;
};

Plain plain(const MtbWork& w) {
    Plain r;
    const int32_t t = w.IT;
    const double theta = w.THETA();
    const double N = w.XN;
    for (int32_t j = 2; j <= t; ++j) {
        const double p = w.PAR(j);
        r.C[j] = std::pow(p, 1.0 / theta);
        r.DCDP[j] = std::pow(p, 1.0 / theta - 1.0) / theta;
        r.DCDT[j] = -std::pow(p, 1.0 / theta) * std::log(p) / (theta * theta);
    }
    r.XLL = w.SU(1) * std::log(w.PAR(1)) + (N - w.BM(2)) * std::log(1.0 - w.PAR(1));
    for (int32_t j = 2; j <= t; ++j) {
        const double p = w.PAR(j);
        const double c = r.C[j];
        r.XLL += w.SU(j) * std::log(p) + (N - w.BM(j + 1)) * std::log(1.0 - p) + w.SM(j) * std::log(c) +
                 (w.BM(j) - w.SM(j)) * std::log(1.0 - c);
    }
    r.SCORE[1] = w.SU(1) / w.PAR(1) - (N - w.BM(2)) / (1.0 - w.PAR(1));
    double dtheta = 0.0;
    for (int32_t j = 2; j <= t; ++j) {
        const double p = w.PAR(j);
        const double c = r.C[j];
        const double a = w.SM(j) / c - (w.BM(j) - w.SM(j)) / (1.0 - c);
        r.SCORE[j] = w.SU(j) / p - (N - w.BM(j + 1)) / (1.0 - p) + a * r.DCDP[j];
        dtheta += a * r.DCDT[j];
    }
    r.SCORE[t + 1] = dtheta;
    return r;
}

// The fit's order of calls at each new point: MODEL(true, false) and XLOG,
// then MODEL(false, true) and CLIKEQ; compared with the formulas each time.
TEST(MtbKeptValues, PowersAndLogarithmsKeptGiveTheValuesFormedAfresh) {
    MtbWork w = testing::mtbWork({30, 25, 20, 15, 10, 12, 9, 4}, {0, 10, 15, 20, 22, 30, 35, 33}, 160.0);
    const int32_t t = w.IT;
    std::mt19937 rng(77u);
    std::uniform_real_distribution<double> u(0.01, 0.99);
    for (int32_t step = 0; step < 400; ++step) {
        // Moves of every kind: everything, theta alone, one p alone, N alone,
        // nothing; and the odd inadmissible value.
        switch (step % 6) {
            case 0:
                for (int32_t j = 1; j <= t + 1; ++j) w.PAR(j) = u(rng);
                w.THETA() = 3.0 * u(rng);
                break;
            case 1: w.THETA() = 3.0 * u(rng); break;
            case 2: w.PAR(1 + static_cast<int32_t>(rng() % static_cast<uint32_t>(t))) = u(rng); break;
            case 3: w.XN += 1.0; break;
            case 4: break;
            case 5:
                w.PAR(2 + static_cast<int32_t>(rng() % static_cast<uint32_t>(t - 1))) =
                    step % 4 == 1 ? -0.0 : (step % 4 == 3 ? 1.5 : std::numeric_limits<double>::quiet_NaN());
                break;
        }
        SCOPED_TRACE(::testing::Message() << "step " << step);
        const Plain expected = plain(w);
        MODEL(w, true, false);
        XLOG(w);
        ASSERT_TRUE(sameBits(w.XLL, expected.XLL));
        MODEL(w, false, true);
        CLIKEQ(w);
        for (int32_t j = 2; j <= t; ++j) {
            ASSERT_TRUE(sameBits(w.C(j), expected.C[j])) << "c(" << j << ")";
            ASSERT_TRUE(sameBits(w.DCDP(j), expected.DCDP[j])) << "dc/dp(" << j << ")";
            ASSERT_TRUE(sameBits(w.DCDT(j), expected.DCDT[j])) << "dc/dtheta(" << j << ")";
        }
        for (int32_t j = 1; j <= t + 1; ++j) ASSERT_TRUE(sameBits(w.SCORE(j), expected.SCORE[j])) << "score " << j;
    }
}

// UPDAT: PAR(i) += s(i), s(i) the sum over k of COVMAT(i,k) SCORE(k) rounded
// to 32 bits after every addition; for odd and even orders, with terms whose
// 32-bit rounding matters and with values that are not numbers.
TEST(MtbKeptValues, UpdatGivesTheBitsOfItsThirtyTwoBitSums) {
    std::mt19937 rng(5u);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int32_t n = 1; n <= MTB_MAX_PARAMETERS; ++n) {
        for (int32_t repeat = 0; repeat < 20; ++repeat) {
            MtbWork w;
            w.NPAR = n;
            for (int32_t k = 1; k <= n; ++k) {
                w.SCORE(k) = u(rng) * std::pow(10.0, 6.0 * u(rng));
                w.PAR(k) = u(rng);
                for (int32_t i = 1; i <= n; ++i) w.COVMAT(i, k) = u(rng) * std::pow(10.0, 3.0 * u(rng));
            }
            if (repeat == 19)
                w.COVMAT(1 + static_cast<int32_t>(rng() % static_cast<uint32_t>(n)), 1) =
                    std::numeric_limits<double>::infinity();
            double expected[MTB_MAX_PARAMETERS + 1] = {};
            for (int32_t i = 1; i <= n; ++i) {
                float s = 0.0f;
                for (int32_t k = 1; k <= n; ++k) s = static_cast<float>(s + w.COVMAT(i, k) * w.SCORE(k));
                expected[i] = w.PAR(i) + s;
            }
            UPDAT(w);
            for (int32_t i = 1; i <= n; ++i) {
                ASSERT_TRUE(sameBits(w.PAR(i), expected[i])) << "n = " << n << ", PAR(" << i << ")";
            }
        }
    }
}

}  // namespace
}  // namespace ortolan
