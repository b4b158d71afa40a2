#include "engine/numerics/optmz2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace ortolan {
namespace {

using Full = std::vector<std::vector<double>>;

std::size_t pos_d(int32_t i) { return static_cast<std::size_t>(i * (i + 1) / 2 - 1); }
std::size_t pos_l(int32_t i, int32_t j) { return static_cast<std::size_t>((i - 1) * i / 2 + j - 1); }

// Random factors: L unit lower triangular with entries in (-1, 1), D in (0.5, 2).
std::vector<double> random_factors(int32_t n, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> hf(static_cast<std::size_t>(n * (n + 1) / 2));
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j < i; ++j) {
            hf[pos_l(i, j)] = u(rng);
        }
        hf[pos_d(i)] = 1.25 + 0.75 * u(rng);
    }
    return hf;
}

std::vector<double> random_vector(int32_t n, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> z(static_cast<std::size_t>(n));
    for (double& v : z) {
        v = u(rng);
    }
    return z;
}

// L D L' from the packed factors.
Full rebuild(const std::vector<double>& hf, int32_t n) {
    auto L = [&](int32_t i, int32_t k) { return i == k ? 1.0 : (k < i ? hf[pos_l(i, k)] : 0.0); };
    Full a(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n)));
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            double s = 0.0;
            for (int32_t k = 1; k <= n; ++k) {
                s += L(i, k) * hf[pos_d(k)] * L(j, k);
            }
            a[i - 1][j - 1] = s;
        }
    }
    return a;
}

// A + sigma z z', formed directly.
Full plus_rank_one(Full a, double sigma, const std::vector<double>& z) {
    for (std::size_t i = 0; i < z.size(); ++i) {
        for (std::size_t j = 0; j < z.size(); ++j) {
            a[i][j] += sigma * z[i] * z[j];
        }
    }
    return a;
}

// L^-1 z by forward substitution, and z' A^-1 z = sum of w(i)^2 / D(i).
std::vector<double> forward_solve(const std::vector<double>& hf, int32_t n, const std::vector<double>& z) {
    std::vector<double> w = z;
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t k = 1; k < i; ++k) {
            w[i - 1] -= hf[pos_l(i, k)] * w[k - 1];
        }
    }
    return w;
}
double inverse_form(const std::vector<double>& hf, int32_t n, const std::vector<double>& z) {
    const std::vector<double> w = forward_solve(hf, n, z);
    double s = 0.0;
    for (int32_t i = 1; i <= n; ++i) {
        s += w[i - 1] * w[i - 1] / hf[pos_d(i)];
    }
    return s;
}

void expect_matrix_near(const Full& got, const Full& want, double tol) {
    for (std::size_t i = 0; i < want.size(); ++i) {
        for (std::size_t j = 0; j < want.size(); ++j) {
            EXPECT_NEAR(got[i][j], want[i][j], tol) << "element (" << i + 1 << "," << j + 1 << ")";
        }
    }
}

// L D L' after the modification, rebuilt, against A + sigma z z' formed
// directly, for positive and negative sigma that keep A positive definite;
// c scales sigma relative to z' A^-1 z for the negative ones. Large sigma
// exercises the alternative update for a large growth of D(i) (R > 4).
TEST(OPTMZ2, ModifiedFactorsRebuildAPlusSigmaZZt) {
    struct Case {
        const char* name;
        double sigma;   // positive: used as is
        double c;       // negative modification: sigma = -c / (z' A^-1 z)
        int32_t known;  // 0: V computed inside; 2: V = L^-1 z given, backward recurrence
    };
    const std::vector<Case> cases = {
        {"positive small", 0.3, 0.0, 0},
        {"positive large", 50.0, 0.0, 0},
        {"negative, half way to singular", 0.0, 0.5, 0},
        {"negative, near singular", 0.0, 0.99, 0},
        {"negative, V known", 0.0, 0.5, 2},
        {"negative, V known, near singular", 0.0, 0.99, 2},
    };
    std::mt19937 rng(7u);
    for (const Case& c : cases) {
        for (int32_t n = 1; n <= 8; ++n) {
            SCOPED_TRACE(testing::Message() << c.name << ", n = " << n);
            std::vector<double> hf = random_factors(n, rng);
            std::vector<double> z = random_vector(n, rng);
            const double sigma = c.c == 0.0 ? c.sigma : -c.c / inverse_form(hf, n, z);
            const Full want = plus_rank_one(rebuild(hf, n), sigma, z);
            std::vector<double> v =
                c.known != 0 ? forward_solve(hf, n, z) : std::vector<double>(static_cast<std::size_t>(n));
            int32_t irank = n;
            OPTMZ2(hf, n, z, sigma, v, irank, c.known, 0.0);
            EXPECT_EQ(irank, n);
            for (int32_t i = 1; i <= n; ++i) {
                EXPECT_GT(hf[pos_d(i)], 0.0) << "D(" << i << ")";
            }
            expect_matrix_near(rebuild(hf, n), want, 1e-12 * (1.0 + std::fabs(sigma)));
        }
    }
}

// A negative modification that would leave A indefinite, and one asked to
// make A singular (IRANK <= 0 on entry), both replace t(N) = 1/sigma +
// z' A^-1 z; the result is then A + z z' / t(0) with t(0) = t(N) - z' A^-1 z:
//  - t(N) > 0, TINY = 0:   t(N) = 0, A - z z'/(z' A^-1 z), singular, rank N - 1;
//  - t(N) > 0, TINY > 0:   t(N) = TINY/sigma, still positive definite;
//  - IRANK <= 0 on entry:  t(N) = 0 whatever sigma, rank -IRANK - 1.
TEST(OPTMZ2, RankControlOfNegativeModifications) {
    struct Case {
        const char* name;
        double c;  // sigma = -c / (z' A^-1 z)
        double tiny;
        bool negated_rank;
        bool singular;
    };
    const std::vector<Case> cases = {
        {"too large, TINY = 0", 2.0, 0.0, false, true},
        {"too large, TINY = 1e-3", 2.0, 1e-3, false, false},
        {"forced singular", 0.3, 0.0, true, true},
    };
    std::mt19937 rng(11u);
    for (const Case& c : cases) {
        for (int32_t n = 2; n <= 7; ++n) {
            SCOPED_TRACE(testing::Message() << c.name << ", n = " << n);
            std::vector<double> hf = random_factors(n, rng);
            std::vector<double> z = random_vector(n, rng);
            const double q = inverse_form(hf, n, z);
            const double sigma = -c.c / q;
            const double tn = c.singular ? 0.0 : c.tiny / sigma;
            const Full want = plus_rank_one(rebuild(hf, n), 1.0 / (tn - q), z);
            std::vector<double> v(static_cast<std::size_t>(n));
            int32_t irank = c.negated_rank ? -n : n;
            OPTMZ2(hf, n, z, sigma, v, irank, 0, c.tiny);
            EXPECT_EQ(irank, c.singular ? n - 1 : n);
            if (c.singular) {
                EXPECT_EQ(hf[pos_d(n)], 0.0);
            }
            expect_matrix_near(rebuild(hf, n), want, 1e-11);
        }
    }
}

// The BFGS update as OPTMIZ makes it: B - B s s' B / s'Bs through a forced
// singular negative modification with z = B s, then + y y'/y's with the rank
// given negated, so that the zero D(N) is filled again. The result must be
// the BFGS matrix formed directly, with full rank.
TEST(OPTMZ2, SingularThenPositiveModificationRestoresTheRank) {
    std::mt19937 rng(13u);
    for (int32_t n = 2; n <= 7; ++n) {
        SCOPED_TRACE(testing::Message() << "n = " << n);
        std::vector<double> hf = random_factors(n, rng);
        const Full b = rebuild(hf, n);
        const std::vector<double> s = random_vector(n, rng);
        std::vector<double> y = random_vector(n, rng);
        double ys = 0.0;
        for (int32_t i = 0; i < n; ++i) {
            ys += y[i] * s[i];
        }
        if (ys < 0.0) {
            for (double& v : y) {
                v = -v;
            }
            ys = -ys;
        }
        std::vector<double> bs(static_cast<std::size_t>(n), 0.0);
        double sbs = 0.0;
        for (int32_t i = 0; i < n; ++i) {
            for (int32_t j = 0; j < n; ++j) {
                bs[i] += b[i][j] * s[j];
            }
            sbs += s[i] * bs[i];
        }
        const Full want = plus_rank_one(plus_rank_one(b, -1.0 / sbs, bs), 1.0 / ys, y);

        std::vector<double> v(static_cast<std::size_t>(n));
        std::vector<double> z = bs;
        int32_t irank = -n;
        OPTMZ2(hf, n, z, -1.0 / sbs, v, irank, 0, 0.0);
        ASSERT_EQ(irank, n - 1);
        irank = -irank;
        std::vector<double> yy = y;
        OPTMZ2(hf, n, yy, 1.0 / ys, v, irank, 0, 0.0);
        EXPECT_EQ(irank, n);
        for (int32_t i = 1; i <= n; ++i) {
            EXPECT_GT(hf[pos_d(i)], 0.0) << "D(" << i << ")";
        }
        expect_matrix_near(rebuild(hf, n), want, 1e-10);
    }
}

TEST(OPTMZ2, OrderOneAndNoOpCases) {
    struct Case {
        double d;
        double z;
        double sigma;
        double d_after;  // D + sigma z^2, clamped at 0
        int32_t irank_after;
    };
    const std::vector<Case> cases = {
        {2.0, 1.0, 1.0, 3.0, 1},  {2.0, 1.0, -1.5, 0.5, 1}, {2.0, 1.0, -3.0, 0.0, 0},  // would be -1: clamped, rank 0
        {2.0, 2.0, -0.5, 0.0, 0},                                                      // exactly 0
        {0.0, 3.0, 2.0, 18.0, 1},                                                      // rank gained
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "D = " << c.d << ", z = " << c.z << ", sigma = " << c.sigma);
        std::vector<double> hf = {c.d};
        std::vector<double> z = {c.z};
        std::vector<double> v(1);
        int32_t irank = 1;
        OPTMZ2(hf, 1, z, c.sigma, v, irank, 0, 0.0);
        EXPECT_EQ(hf[0], c.d_after);
        EXPECT_EQ(irank, c.irank_after);
    }

    // SIGMA = 0, or rank 0 with a negative SIGMA, leaves the factors alone.
    std::mt19937 rng(17u);
    for (const double sigma : {0.0, -1.0}) {
        std::vector<double> hf = random_factors(3, rng);
        const std::vector<double> before = hf;
        std::vector<double> z = random_vector(3, rng);
        std::vector<double> v(3);
        int32_t irank = sigma == 0.0 ? 3 : 0;
        OPTMZ2(hf, 3, z, sigma, v, irank, 0, 0.0);
        EXPECT_EQ(hf, before) << "sigma = " << sigma;
    }
}

TEST(OPTMZ2, RejectsShortArrays) {
    std::vector<double> hf(5);  // N = 3 needs 6
    std::vector<double> z(3);
    std::vector<double> v(3);
    int32_t irank = 3;
    EXPECT_THROW(OPTMZ2(hf, 3, z, 1.0, v, irank, 0, 0.0), std::invalid_argument);
    EXPECT_THROW(OPTMZ2(hf, -1, z, 1.0, v, irank, 0, 0.0), std::invalid_argument);
}

}  // namespace
}  // namespace ortolan
