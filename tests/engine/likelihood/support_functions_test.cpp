#include "engine/likelihood/support_functions.h"
#include "engine/likelihood/support_functions_minimum.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/estimators/small_data_sets.h"
#include "tests/engine/estimators/stats_from_histories.h"

namespace ortolan {
namespace {

using testing::Histories;
using testing::kBehaviour;
using testing::kConstant;
using testing::kTimeVarying;

struct DataSet {
    const char* name;
    const Histories* histories;
};
const DataSet kDataSets[] = {{"constant", &kConstant}, {"time-varying", &kTimeVarying}, {"behaviour", &kBehaviour}};

// Maximum of a function concave on (lo, hi), by golden section in 64 bits.
double maximise(const std::function<double(double)>& f, double lo, double hi) {
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = lo, b = hi;
    double c = b - g * (b - a), d = a + g * (b - a);
    for (int i = 0; i < 200; ++i) {
        if (f(c) > f(d)) {
            b = d;
        } else {
            a = c;
        }
        c = b - g * (b - a);
        d = a + g * (b - a);
    }
    return f((a + b) / 2.0);
}

double lnFactorial(double x) { return std::lgamma(x + 1.0); }

// The log-likelihood of the capture histories at N, written out history by
// history: the multinomial N! / ((N - M)! prod_w x_w!) prod_w P(w)^x_w
// P(0)^(N-M), where x_w is the number of animals with history w and P(w) the
// probability of that history (std::lgamma, independently of the engine).
double historyLogLikelihood(const Histories& h, double N, const std::function<double(const std::string&)>& lnP) {
    std::map<std::string, int> counts;
    for (const std::string& w : h) counts[w] += 1;
    const double M = static_cast<double>(h.size());
    double value = lnFactorial(N) - lnFactorial(N - M);
    for (const auto& [w, x] : counts) value += -lnFactorial(x) + x * lnP(w);
    return value + (N - M) * lnP(std::string(h.front().size(), '0'));
}

// M(o): P(w) = p^(captures) (1 - p)^(t - captures); the profile over p is
// found numerically, not from the closed form n. / (t N).
double mo(const Histories& h, double N) {
    const auto at = [&](double p) {
        return historyLogLikelihood(h, N, [&](const std::string& w) {
            double lp = 0.0;
            for (char c : w) lp += c == '1' ? std::log(p) : std::log1p(-p);
            return lp;
        });
    };
    return maximise(at, 1e-9, 1.0 - 1e-9);
}

// M(t): P(w) = prod_j p(j)^w(j) (1 - p(j))^(1 - w(j)) with p(j) = n(j) / N.
double mt(const Histories& h, double N) {
    const Stats s = testing::statsFromHistories(h);
    return historyLogLikelihood(h, N, [&](const std::string& w) {
        double lp = 0.0;
        for (size_t j = 0; j < w.size(); ++j) {
            const double p = s.NJ(static_cast<int>(j) + 1) / N;
            lp += w[j] == '1' ? std::log(p) : std::log1p(-p);
        }
        return lp;
    });
}

// Removal models: the first captures u(j) as a multinomial
// N! / ((N - M)! prod u(j)!) prod pi(j)^u(j) pi0^(N - M), pi(j) the
// probability of first capture on occasion j, pi0 of never being caught.
// p(j) is the probability of first capture on occasion j for an animal not
// yet caught.
double removalLogLikelihood(const std::vector<int>& u, double N, const std::vector<double>& p) {
    double M = 0.0, value = 0.0, notYet = 1.0;
    for (size_t j = 0; j < u.size(); ++j) {
        value += -lnFactorial(u[j]) + (u[j] == 0 ? 0.0 : u[j] * std::log(notYet * p[j]));
        notYet *= 1.0 - p[j];
        M += u[j];
    }
    return value + lnFactorial(N) - lnFactorial(N - M) + (N - M) * std::log(notYet);
}

// Generalized removal with p free on occasions 1..k-1 and constant from k on,
// maximised numerically coordinate by coordinate (k = 1 is M(b)).
double removalProfile(const std::vector<int>& u, double N, int k) {
    const size_t t = u.size();
    std::vector<double> free(k, 0.5);  // free[0] is the constant one
    const auto probabilities = [&]() {
        std::vector<double> p(t);
        for (size_t j = 0; j < t; ++j) p[j] = static_cast<int>(j) + 1 < k ? free[j + 1] : free[0];
        return p;
    };
    double best = 0.0;
    for (int sweep = 0; sweep < 3; ++sweep) {
        for (int c = 0; c < k; ++c) {
            best = maximise(
                [&](double x) {
                    free[c] = x;
                    return removalLogLikelihood(u, N, probabilities());
                },
                1e-9, 1.0 - 1e-9);
        }
    }
    return best;
}

std::vector<int> newAnimals(const Stats& s) {
    std::vector<int> u;
    for (int j = 1; j <= s.ITT; ++j) u.push_back(s.u(j));
    return u;
}

H110Inputs removalInputs(const Stats& s, int k) {
    H110Inputs in;
    in.k = k;
    const double M = s.RMT1;
    for (int j = 1; j <= s.ITT; ++j) {
        in.C0 += std::lgamma(s.u(j) + 1.0);
        if (j < k) in.u(j) = s.u(j);
        if (j >= k) {
            in.C8 += M - s.BIGM(j);
            in.C10 += s.BIGM(j + 1);
        }
    }
    return in;
}

// Trial sizes from just above M to several times M.
std::vector<float> trialSizes(float M) { return {M + 0.5f, M + 3.0f, M + 7.25f, 1.5f * M, 2.0f * M, 4.0f * M}; }

// H000ML and H001ML leave out the constant prod x_w!, and M(o) the
// history-specific factor as well, so they are compared with the
// independent likelihood through differences between trial sizes.
TEST(SupportFunctions, MoAndMtAgreeWithTheHistoryLikelihoodUpToAConstant) {
    for (const DataSet& d : kDataSets) {
        SCOPED_TRACE(d.name);
        const Stats s = testing::statsFromHistories(*d.histories);
        const float ref = s.RMT1 + 1.0f;
        for (float N : trialSizes(s.RMT1)) {
            SCOPED_TRACE(N);
            EXPECT_NEAR(H000ML(s, N) - H000ML(s, ref), -(mo(*d.histories, N) - mo(*d.histories, ref)), 1e-6);
            EXPECT_NEAR(H001ML(s, N) - H001ML(s, ref), -(mt(*d.histories, N) - mt(*d.histories, ref)), 1e-6);
        }
    }
}

// H010ML and H110ML keep every constant of the removal multinomial (C0 is
// sum lnG(u(j) + 1)), so they equal it outright; DLGAMA lies about 1.5E-8
// below lnG, hence the tolerance.
TEST(SupportFunctions, RemovalModelsEqualTheRemovalLikelihood) {
    for (const DataSet& d : kDataSets) {
        SCOPED_TRACE(d.name);
        const Stats s = testing::statsFromHistories(*d.histories);
        const std::vector<int> u = newAnimals(s);
        for (float N : trialSizes(s.RMT1)) {
            SCOPED_TRACE(N);
            EXPECT_NEAR(H010ML(s, N), -removalProfile(u, N, 1), 1e-6);
            for (int k = 1; k <= s.ITT - 2; ++k) {
                SCOPED_TRACE(k);
                H110Inputs in = removalInputs(s, k);
                EXPECT_NEAR(H110ML(s, in, N), -removalProfile(u, N, k), 1e-6);
            }
        }
    }
}

// The values H110ML leaves for BREMOV, worked by hand for u = (20, 10, 5),
// M = (0, 20, 30, 35), k = 2, N = 50: p(1) = 20/50, S1 = 20 ln 0.4,
// S2 = 30 ln(30/50); p_k = (35 - 20) / (2 (50 - 35) + C8) with
// C8 = (35 - 20) + (35 - 30) = 20, so p_k = 15/50.
TEST(SupportFunctions, H110LeavesItsProbabilityAndSums) {
    Stats s;
    s.ITT = 3;
    s.RTT = 3.0f;
    s.BIGM(1) = 0;
    s.BIGM(2) = 20;
    s.BIGM(3) = 30;
    s.BIGM(4) = 35;
    s.RMT1 = 35.0f;
    H110Inputs in;
    in.k = 2;
    in.u(1) = 20;
    in.C8 = 20.0;
    in.C10 = 30.0 + 35.0;
    H110ML(s, in, 50.0f);
    EXPECT_NEAR(in.pk, 0.3, 1e-12);
    EXPECT_NEAR(in.S1, 20.0 * std::log(0.4), 1e-12);
    EXPECT_NEAR(in.S2, 30.0 * std::log(0.6), 1e-12);
}

// At N = M(t+1) a maximum-likelihood probability can be 1; the support is
// then the likelihood's limit, not a not-a-number. Every animal caught on
// all 3 occasions: L(M) = M! under M(o) and M(t). Every animal caught first
// on occasion 1: the removal likelihood at N = M is 1.
TEST(SupportFunctions, BoundaryWhereAProbabilityIsOne) {
    const Stats all = testing::statsFromHistories(Histories(6, "111"));
    EXPECT_NEAR(H000ML(all, 6.0f), -std::lgamma(7.0), 1e-6);
    EXPECT_NEAR(H001ML(all, 6.0f), -std::lgamma(7.0), 1e-6);
    const Stats first = testing::statsFromHistories({"100", "110", "101", "100"});
    EXPECT_NEAR(H010ML(first, 4.0f), 0.0, 1e-6);
    H110Inputs in = removalInputs(first, 1);
    EXPECT_NEAR(H110ML(first, in, 4.0f), 0.0, 1e-6);
    in = removalInputs(first, 2);
    EXPECT_NEAR(H110ML(first, in, 4.0f), 0.0, 1e-6);
}

// An empty record (no occasions, no animals) has likelihood 1 at every N:
// each x ln y term has x = 0, and lnG(N+1) - lnG(N-M+1) vanishes.
TEST(SupportFunctions, EmptyRecordHasSupportZero) {
    const Stats empty;
    for (float N : {0.0f, 1.0f, 10.0f}) {
        SCOPED_TRACE(N);
        EXPECT_EQ(H000ML(empty, N), 0.0);
        EXPECT_EQ(H001ML(empty, N), 0.0);
        EXPECT_EQ(H010ML(empty, N), 0.0);
        H110Inputs in;
        EXPECT_EQ(H110ML(empty, in, N), 0.0);
    }
}

// The widened search: minimum of (N - 1000)^2 from [0, 10], moving on by 10.
// The upper end is 10 + 10 k after k widenings; the minimum stops lying at
// it once 10 + 10 k > 1000.1, at k = 100 (hand count).
TEST(SupportMinimum, WidensUntilTheMinimumIsInside) {
    const SupportMinimum m =
        minimiseSupport([](float n) { return (n - 1000.0) * (n - 1000.0); }, 0.0f, 10.0f, 10.0f, 0x1p-20f, 1e-7f);
    EXPECT_EQ(m.status, SupportSearch::found);
    EXPECT_EQ(m.widenings, 100);
    EXPECT_NEAR(m.x, 1000.0f, 0.01f);
}

TEST(SupportMinimum, ReportsWhatItCouldNotReach) {
    // Falling for ever, widened by 1: the widening bound is reached. (With
    // steps of M the search also ends by itself once the upper end passes
    // about 78000, where 2 tol1 exceeds the 0.1 that marks the end.)
    const SupportMinimum falling =
        minimiseSupport([](float n) { return -static_cast<double>(n); }, 0.0f, 10.0f, 1.0f, 0x1p-20f, 1e-7f);
    EXPECT_EQ(falling.status, SupportSearch::wideningLimit);
    EXPECT_EQ(falling.widenings, MAX_WIDENINGS);
    // An interval with no end: the minimiser's stopping rule is never met.
    const SupportMinimum endless =
        minimiseSupport([](float n) { return static_cast<double>(n); }, 0.0f, -INFINITY, 10.0f, 0x1p-20f, 1e-7f);
    EXPECT_EQ(endless.status, SupportSearch::notConverged);
}

}  // namespace
}  // namespace ortolan
