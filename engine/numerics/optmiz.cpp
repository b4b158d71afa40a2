/*
 * Minimises a function by repeated line searches along quasi-Newton directions. Each pass turns
 * the gradient g into a direction p, using the factors in HF while they have full rank, and
 * searches along p. After a successful search it takes a new gradient and corrects HF through
 * OPTMZ2. The lambdas share f, X, xt, p, g and the evaluation count, and f must be the value at X
 * whenever a forward gradient is taken.
 */
#include "engine/numerics/optmiz.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "engine/numerics/optmz2.h"

namespace ortolan {

namespace {

// Rows of the lower triangle follow one another, each ending in its diagonal element: D(3) is at 3
// * 4 / 2 - 1 = 5 and L(3,1) at 2 * 3 / 2 + 0 = 3. Indices count from 1.
constexpr std::size_t pos_d(std::size_t i) { return i * (i + 1) / 2 - 1; }
constexpr std::size_t pos_l(std::size_t i, std::size_t j) { return (i - 1) * i / 2 + j - 1; }

// max(|x|, 0.1), passing a NaN through.
double floor_01(double x) {
    const double ax = std::fabs(x);
    return ax < 0.1 ? 0.1 : ax;
}

// Update leads to a new gradient and new factors, Stop to central differences or the convergence
// test, and Finish leaves at once because MAXEV is used up.
enum class SearchEnd { Update, Stop, Finish };

}  // namespace

void OPTMIZ(const OptmizFunction& FUNC, int32_t N, int32_t NDIG, int32_t MAXEV,
            int32_t ISTART, std::span<double> X, std::span<double> HF,
            std::span<double> GR, double& FV, std::span<double> WK, int32_t& IERR) {
    if (N < 0) {
        throw std::invalid_argument("OPTMIZ: N must not be negative");
    }
    if (ISTART != 0) {
        throw std::invalid_argument("OPTMIZ: only ISTART = 0 is supported");
    }
    const std::size_t n = static_cast<std::size_t>(N);
    if (X.size() < n || HF.size() < n * (n + 1) / 2 || GR.size() < n ||
        WK.size() < (3 * n < 3 ? 3 : 3 * n)) {
        throw std::invalid_argument("OPTMIZ: an array is shorter than N requires");
    }

    // WK[0, n): trial point, and a copy of the old gradient during the update;
    // WK[n, 2n): gradient; WK[2n, 3n): direction, then the old gradient during
    // the update (the copy above is overwritten by the first OPTMZ2 call).
    const std::span<double> xt = WK.subspan(0, n);
    const std::span<double> g = WK.subspan(n, n);
    const std::span<double> p = WK.subspan(2 * n, n);
    const double eps = std::pow(10.0, -static_cast<double>(NDIG));

    int64_t nev = 0;
    auto eval = [&](const double* at) {
        double ft = 0.0;
        FUNC(N, at, ft);
        ++nev;
        return ft;
    };
    bool central = false;
    double f = 0.0;
    auto gradient = [&]() {
        // X itself is shifted one coordinate at a time and restored from xi, so no rounding error
        // stays behind. The forward formula reuses f and so saves N evaluations.
        for (std::size_t i = 0; i < n; ++i) {
            const double xi = X[i];
            const double h = OPTMIZ_DIFF_STEP * floor_01(xi);
            X[i] = xi + h;
            const double fp = eval(X.data());
            if (central) {
                X[i] = xi - h;
                const double fm = eval(X.data());
                g[i] = (fp - fm) / (2.0 * h);
            } else {
                g[i] = (fp - f) / h;
            }
            X[i] = xi;
        }
    };
    auto trial = [&](double alpha) {
        for (std::size_t i = 0; i < n; ++i) {
            xt[i] = X[i] + alpha * p[i];
        }
        return eval(xt.data());
    };
    auto accept = [&](double value) {
        IERR = OPTMIZ_CONVERGED;
        f = value;
        for (std::size_t i = 0; i < n; ++i) {
            X[i] = xt[i];
        }
    };

    IERR = OPTMIZ_CONVERGED;
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j < i; ++j) {
            HF[pos_l(i, j)] = 0.0;
        }
        HF[pos_d(i)] = 1.0;
    }
    int32_t irank = N;
    f = eval(X.data());
    double dF = -1.0;
    double r = 1.0;  // gives WK(3) = 0 if MAXEV ends the run before any step
    gradient();

    for (;;) {
        if (nev >= MAXEV) {
            IERR = OPTMIZ_MAXEV;
            break;
        }

        for (std::size_t i = 0; i < n; ++i) {
            p[i] = -g[i];
        }
        // The three loops work in place: forward through L, division by D, then back through L',
        // whose element (i,k) is read as L(k,i).
        if (irank >= N) {
            for (std::size_t i = 1; i <= n; ++i) {
                double w = p[i - 1];
                for (std::size_t k = 1; k < i; ++k) {
                    w -= HF[pos_l(i, k)] * p[k - 1];
                }
                p[i - 1] = w;
            }
            for (std::size_t i = 1; i <= n; ++i) {
                p[i - 1] /= HF[pos_d(i)];
            }
            for (std::size_t i = n; i >= 1; --i) {
                double w = p[i - 1];
                for (std::size_t k = i + 1; k <= n; ++k) {
                    w -= HF[pos_l(k, i)] * p[k - 1];
                }
                p[i - 1] = w;
            }
        }

        r = 0.0;
        double d = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double ri = std::fabs(p[i]) / floor_01(X[i]);
            // A NaN, once met, stays: it must not pass for r = 0 (converged).
            if (std::isnan(ri) || ri > r) {
                r = ri;
            }
            d += p[i] * g[i];
        }

        // Stop is the default, so a zero direction or one that does not descend also gets a second
        // try with central differences.
        SearchEnd end = SearchEnd::Stop;
        double s = 0.0;
        double f0 = f;
        if (r != 0.0) {
            // A step shorter than tau moves X by less than a relative eps: eps = 0.001 and r = 0.5
            // give tau = 0.002.
            const double tau = eps / r;
            IERR = OPTMIZ_NO_PROGRESS;
            if (std::isfinite(d) && d < 0.0 && dF != 0.0) {
                IERR = OPTMIZ_CONVERGED;
                // dF = 0.5 and d = -4 give a first step of 0.25. The initial dF of -1 makes the
                // quotient negative, so the first search starts from 1.
                double alpha = -2.0 * dF / d;
                if (!(alpha > 0.0) || alpha > 1.0) {
                    alpha = 1.0;
                }
                if (central && alpha < 0.1) {
                    alpha = 0.1;
                }
                enum class State { Fresh, Interpolated, Done };
                State state = State::Fresh;
                for (;;) {
                    if (nev >= MAXEV) {
                        IERR = OPTMIZ_MAXEV;
                        end = SearchEnd::Finish;
                        break;
                    }
                    double fa = trial(alpha);
                    if (fa < f) {
                        double fb = f;
                        s += alpha;
                        accept(fa);
                        end = SearchEnd::Update;
                        if (state == State::Interpolated && s < tau) {
                            end = SearchEnd::Stop;
                        }
                        // Extrapolate by doubling; fb stays the value before
                        // the first accepted step.
                        while (state == State::Fresh) {
                            if (nev >= MAXEV) {
                                IERR = OPTMIZ_MAXEV;
                                end = SearchEnd::Finish;
                                break;
                            }
                            // X already sits at the last accepted point, so alpha adds to the
                            // distance covered: from 0.25, the totals in s run 0.25, 0.5, 1. A
                            // failed trial leaves X and f unchanged.
                            fa = trial(alpha);
                            if (!(fa < f)) {
                                break;
                            }
                            // Here f is still the previous accepted value. With fb = 10, f = 4 and
                            // fa = 3, 71 > 48 and 13 >= 8, so this step is taken and doubling
                            // ends.
                            if (7.0 * fa + 5.0 * fb > 12.0 * f && fa + fb >= 2.0 * f) {
                                state = State::Done;
                            }
                            s += alpha;
                            alpha *= 2.0;
                            accept(fa);
                        }
                        break;
                    }
                    // No decrease at alpha: halve, then interpolate.
                    if (r > eps && central && f == f0) {
                        // Provisional: accept resets the code if a later trial in this search
                        // lowers f.
                        IERR = OPTMIZ_NO_PROGRESS;
                    }
                    if (alpha < tau) {
                        end = SearchEnd::Stop;
                        break;
                    }
                    if (nev >= MAXEV) {
                        IERR = OPTMIZ_MAXEV;
                        end = SearchEnd::Finish;
                        break;
                    }
                    alpha /= 2.0;
                    const double fb = trial(alpha);
                    if (fb < f) {
                        s += alpha;
                        accept(fb);
                        end = s < tau ? SearchEnd::Stop : SearchEnd::Update;
                        break;
                    }
                    // Minimum of the parabola through (0, f), (alpha, fb),
                    // (2 alpha, fa), never below a tenth of alpha.
                    double t = 0.1;
                    // With f = 1, fb = 1.5 and fa = 4 the vertex lies at t = 1 + 0.5 * (-3) / 2 =
                    // 0.25. Without upward curvature the parabola has no minimum and 0.1 stands.
                    if (fa + f > 2.0 * fb) {
                        t = 1.0 + 0.5 * (f - fa) / (fa + f - 2.0 * fb);
                    }
                    // The negated test also catches a NaN, as when fa is infinite.
                    if (!(t >= 0.1)) {
                        t = 0.1;
                    }
                    alpha *= t;
                    state = State::Interpolated;
                }
            }
        }

        if (end == SearchEnd::Finish) {
            break;
        }
        if (end == SearchEnd::Stop) {
            if (!central) {
                central = true;
                gradient();
                continue;
            }
            // The search stopped while the direction was still longer than eps, so a fresh
            // gradient is tried with HF left as it is.
            if (IERR == OPTMIZ_CONVERGED && r > eps) {
                gradient();
                continue;
            }
            break;
        }

        // End of the search: new gradient, then the update of L D L'.
        const double alpha = s;
        for (std::size_t i = 0; i < n; ++i) {
            xt[i] = g[i];
        }
        gradient();
        if (nev >= MAXEV) {
            IERR = OPTMIZ_MAXEV;
            break;
        }
        dF = f0 - f;
        double dnew = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            dnew += p[i] * g[i];
        }
        const double q = dnew - d;  // p'(g - g_old)
        // A positive change of slope along p is needed to keep the factors positive definite;
        // otherwise HF is left alone.
        if (q > 0.0) {
            for (std::size_t i = 0; i < n; ++i) {
                p[i] = xt[i];
            }
            // With B p = -g_old this compares s'y = alpha q with s'Bs = -alpha^2 d. For d = -4 and
            // alpha = 0.5, q = 1.5 gives -0.5 and BFGS, q = 3 gives 1 and DFP.
            if (alpha * d + q <= 0.0) {
                // BFGS: B + g_old g_old'/d + y y'/(alpha q); the first term
                // makes B singular, the second restores the rank.
                int32_t ir = -irank;
                OPTMZ2(HF, N, xt, 1.0 / d, GR, ir, 0, 0.0);
                irank = ir;
                for (std::size_t i = 0; i < n; ++i) {
                    p[i] = g[i] - p[i];
                }
                ir = -irank;
                OPTMZ2(HF, N, p, 1.0 / (q * alpha), GR, ir, 0, 0.0);
                irank = ir;
            } else {
                // DFP, as a negative and a positive rank-one modification.
                const double sigma1 = alpha / (alpha * d - q);
                OPTMZ2(HF, N, xt, sigma1, GR, irank, 0, OPTMIZ_TINY);
                const double t = -sigma1 * q;
                for (std::size_t i = 0; i < n; ++i) {
                    p[i] = (t - 1.0) * p[i] + g[i];
                }
                OPTMZ2(HF, N, p, 1.0 / (q * t), GR, irank, 0, 0.0);
            }
        }
    }

    // Written last, because until now these elements belong to the work arrays.
    WK[1] = static_cast<double>(nev);
    WK[2] = std::isnan(r) ? 0.0 : -std::log10(r > OPTMIZ_TINY ? r : OPTMIZ_TINY);
    FV = f;
}

}  // namespace ortolan
