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

// The minimiser's state between its steps: the point, the gradient, the
// direction and the trial point (in the caller's work space), the factors
// of the Hessian approximation, and the counters. Each step below is one
// named part of an iteration: the gradient, the direction, the search
// along it, the update of the factors. The arithmetic is that of the one
// routine the steps were taken from, in the same order.
struct Optimizer {
    const OptmizFunction& FUNC;
    const int32_t N;
    const std::size_t n;
    const int32_t MAXEV;
    const double eps;
    std::span<double> X, HF, GR;
    std::span<double> xt, g, p;  // WK[0, n), WK[n, 2n), WK[2n, 3n)
    int32_t& IERR;

    int64_t nev = 0;
    bool central = false;
    double f = 0.0;
    double dF = -1.0;
    double r = 1.0;  // gives WK(3) = 0 if MAXEV ends the run before any step
    double d = 0.0;  // the slope g'p of the direction
    int32_t irank;

    Optimizer(const OptmizFunction& func, int32_t N_, int32_t NDIG, int32_t maxev, std::span<double> X_,
              std::span<double> HF_, std::span<double> GR_, std::span<double> WK, int32_t& ierr)
        : FUNC(func),
          N(N_),
          n(static_cast<std::size_t>(N_)),
          MAXEV(maxev),
          eps(std::pow(10.0, -static_cast<double>(NDIG))),
          X(X_),
          HF(HF_),
          GR(GR_),
          xt(WK.subspan(0, n)),
          g(WK.subspan(n, n)),
          p(WK.subspan(2 * n, n)),
          IERR(ierr),
          irank(N_) {}

    bool evaluationsUsed() const { return nev >= MAXEV; }

    double eval(const double* at) {
        double ft = 0.0;
        FUNC(N, at, ft);
        ++nev;
        return ft;
    }

    // L D L' starts as the identity.
    void startFactors() {
        for (std::size_t i = 1; i <= n; ++i) {
            for (std::size_t j = 1; j < i; ++j) HF[pos_l(i, j)] = 0.0;
            HF[pos_d(i)] = 1.0;
        }
    }

    // Forward differences until the first stop, central ones after it.
    void gradient() {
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
    }

    double trial(double alpha) {
        for (std::size_t i = 0; i < n; ++i) xt[i] = X[i] + alpha * p[i];
        return eval(xt.data());
    }

    void accept(double value) {
        IERR = OPTMIZ_CONVERGED;
        f = value;
        for (std::size_t i = 0; i < n; ++i) X[i] = xt[i];
    }

    // p solves L D L' p = -g while D has full rank, else p = -g; then the
    // relative size r of the direction and its slope d.
    void direction() {
        for (std::size_t i = 0; i < n; ++i) p[i] = -g[i];
        if (irank >= N) {
            for (std::size_t i = 1; i <= n; ++i) {
                double w = p[i - 1];
                for (std::size_t k = 1; k < i; ++k) w -= HF[pos_l(i, k)] * p[k - 1];
                p[i - 1] = w;
            }
            for (std::size_t i = 1; i <= n; ++i) p[i - 1] /= HF[pos_d(i)];
            for (std::size_t i = n; i >= 1; --i) {
                double w = p[i - 1];
                for (std::size_t k = i + 1; k <= n; ++k) w -= HF[pos_l(k, i)] * p[k - 1];
                p[i - 1] = w;
            }
        }
        r = 0.0;
        d = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double ri = std::fabs(p[i]) / floor_01(X[i]);
            // A NaN, once met, stays: it must not pass for r = 0 (converged).
            if (std::isnan(ri) || ri > r) r = ri;
            d += p[i] * g[i];
        }
    }

    // The search along p from the step min(1, -2 dF / d): doubling while
    // the function keeps falling, else halving and interpolating. `s` is
    // the whole step taken.
    SearchEnd search(double& s) {
        SearchEnd end = SearchEnd::Stop;
        s = 0.0;
        if (r == 0.0) return end;
        const double f0 = f;
        const double tau = eps / r;
        IERR = OPTMIZ_NO_PROGRESS;
        if (!(std::isfinite(d) && d < 0.0 && dF != 0.0)) return end;
        IERR = OPTMIZ_CONVERGED;
        double alpha = -2.0 * dF / d;
        if (!(alpha > 0.0) || alpha > 1.0) alpha = 1.0;
        if (central && alpha < 0.1) alpha = 0.1;
        enum class State { Fresh, Interpolated, Done };
        State state = State::Fresh;
        for (;;) {
            if (evaluationsUsed()) {
                IERR = OPTMIZ_MAXEV;
                return SearchEnd::Finish;
            }
            double fa = trial(alpha);
            if (fa < f) {
                const double fb = f;
                s += alpha;
                accept(fa);
                end = SearchEnd::Update;
                if (state == State::Interpolated && s < tau) end = SearchEnd::Stop;
                // Extrapolate by doubling; fb stays the value before the
                // first accepted step.
                while (state == State::Fresh) {
                    if (evaluationsUsed()) {
                        IERR = OPTMIZ_MAXEV;
                        return SearchEnd::Finish;
                    }
                    fa = trial(alpha);
                    if (!(fa < f)) break;
                    if (7.0 * fa + 5.0 * fb > 12.0 * f && fa + fb >= 2.0 * f) state = State::Done;
                    s += alpha;
                    alpha *= 2.0;
                    accept(fa);
                }
                return end;
            }
            // No decrease at alpha: halve, then interpolate.
            if (r > eps && central && f == f0) IERR = OPTMIZ_NO_PROGRESS;
            if (alpha < tau) return SearchEnd::Stop;
            if (evaluationsUsed()) {
                IERR = OPTMIZ_MAXEV;
                return SearchEnd::Finish;
            }
            alpha /= 2.0;
            const double fb = trial(alpha);
            if (fb < f) {
                s += alpha;
                accept(fb);
                return s < tau ? SearchEnd::Stop : SearchEnd::Update;
            }
            // Minimum of the parabola through (0, f), (alpha, fb),
            // (2 alpha, fa), never below a tenth of alpha.
            double t = 0.1;
            if (fa + f > 2.0 * fb) t = 1.0 + 0.5 * (f - fa) / (fa + f - 2.0 * fb);
            if (!(t >= 0.1)) t = 0.1;
            alpha *= t;
            state = State::Interpolated;
        }
    }

    // After a step `alpha` from a point of value f0: the new gradient, then
    // the update of L D L' (BFGS when s'y <= s'Bs, else DFP). False when the
    // evaluations ran out.
    bool update(double alpha, double f0) {
        for (std::size_t i = 0; i < n; ++i) xt[i] = g[i];
        gradient();
        if (evaluationsUsed()) {
            IERR = OPTMIZ_MAXEV;
            return false;
        }
        dF = f0 - f;
        double dnew = 0.0;
        for (std::size_t i = 0; i < n; ++i) dnew += p[i] * g[i];
        const double q = dnew - d;  // p'(g - g_old)
        if (!(q > 0.0)) return true;
        for (std::size_t i = 0; i < n; ++i) p[i] = xt[i];
        if (alpha * d + q <= 0.0) {
            // BFGS: B + g_old g_old'/d + y y'/(alpha q); the first term makes
            // B singular, the second restores the rank.
            int32_t ir = -irank;
            OPTMZ2(HF, N, xt, 1.0 / d, GR, ir, 0, 0.0);
            irank = ir;
            for (std::size_t i = 0; i < n; ++i) p[i] = g[i] - p[i];
            ir = -irank;
            OPTMZ2(HF, N, p, 1.0 / (q * alpha), GR, ir, 0, 0.0);
            irank = ir;
        } else {
            // DFP, as a negative and a positive rank-one modification.
            const double sigma1 = alpha / (alpha * d - q);
            OPTMZ2(HF, N, xt, sigma1, GR, irank, 0, OPTMIZ_TINY);
            const double t = -sigma1 * q;
            for (std::size_t i = 0; i < n; ++i) p[i] = (t - 1.0) * p[i] + g[i];
            OPTMZ2(HF, N, p, 1.0 / (q * t), GR, irank, 0, 0.0);
        }
        return true;
    }

    // The iterations, from the starting point to a stop.
    void run() {
        IERR = OPTMIZ_CONVERGED;
        startFactors();
        f = eval(X.data());
        gradient();
        for (;;) {
            if (evaluationsUsed()) {
                IERR = OPTMIZ_MAXEV;
                return;
            }
            direction();
            const double f0 = f;
            double s = 0.0;
            const SearchEnd end = search(s);
            if (end == SearchEnd::Finish) return;
            if (end == SearchEnd::Stop) {
                // The first stop only switches to central differences.
                if (!central) {
                    central = true;
                    gradient();
                    continue;
                }
                if (IERR == OPTMIZ_CONVERGED && r > eps) {
                    gradient();
                    continue;
                }
                return;
            }
            if (!update(s, f0)) return;
        }
    }
};

}  // namespace

void OPTMIZ(const OptmizFunction& FUNC, int32_t N, int32_t NDIG, int32_t MAXEV, int32_t ISTART, std::span<double> X,
            std::span<double> HF, std::span<double> GR, double& FV, std::span<double> WK, int32_t& IERR) {
    if (N < 0) {
        throw std::invalid_argument("OPTMIZ: N must not be negative");
    }
    if (ISTART != 0) {
        throw std::invalid_argument("OPTMIZ: only ISTART = 0 is supported");
    }
    const std::size_t n = static_cast<std::size_t>(N);
    if (X.size() < n || HF.size() < n * (n + 1) / 2 || GR.size() < n || WK.size() < (3 * n < 3 ? 3 : 3 * n)) {
        throw std::invalid_argument("OPTMIZ: an array is shorter than N requires");
    }
    Optimizer o(FUNC, N, NDIG, MAXEV, X, HF, GR, WK, IERR);
    o.run();
    WK[1] = static_cast<double>(o.nev);
    WK[2] = std::isnan(o.r) ? 0.0 : -std::log10(o.r > OPTMIZ_TINY ? o.r : OPTMIZ_TINY);
    FV = o.f;
}

}  // namespace ortolan
