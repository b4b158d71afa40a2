/*
 * Estimates a population size N under a capture model where unmarked animals are caught with
 * probability p(j) and marked ones with c(j) = p(j)^(1/theta). MTB turns the counts into first
 * captures and recaptures, forms starting values and hands over to UMLE, which raises N one animal
 * at a time. At each trial N, CMLE fits the probabilities and theta by scoring steps and falls
 * back on MARQUA when a step is refused. They share one Work object, so a fit starts from the
 * parameters the last one left, and MODEL must run before the routines that read its C, DCDP and
 * DCDT.
 */
#include "bench/reference/mtb_reference.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/conversions.h"
#include "engine/core/fortran_array.h"
#include "engine/numerics/matrix20.h"

namespace ortolan::mtb_reference {

namespace {

// The routines lay in files of their own, so none was inlined into another.
#define NOINLINE __attribute__((noinline))

constexpr int32_t MAX_PARAMETERS = 20;
// Also the length of FXLLW: UMLE tests K against it before storing, so the walk cannot write past
// the end.
constexpr int32_t MAX_STEPS = 500;
// Counts inversions rather than fits, because one fit may take a single inversion or many.
constexpr int64_t UPPER_SEARCH_INVERSION_BUDGET = 200000;

// State shared by the fit and the search. SU(j) and SM(j) are the first captures and recaptures on
// occasion j, BM(j) the animals marked before it, and BM(t+1) all animals caught. PAR holds
// p(1..t) and then theta in PAR(t+1).
struct Work {
    int32_t IT = 0;
    Array1<double, MAX_PARAMETERS> SU, SM;
    Array1<double, MAX_PARAMETERS + 1> BM;
    double XN = 0.0;
    int32_t NPAR = 0;
    Array1<double, MAX_PARAMETERS> PAR, C;
    double XLL = 0.0;
    bool MLOK = false;
    // COVMAT starts as a copy of INFMAT and is inverted in place; INFMAT stays intact because
    // MARQUA starts afresh from it on every attempt.
    Matrix20 INFMAT, COVMAT;
    Array1<double, MAX_PARAMETERS> SCORE, DCDP, DCDT, OLDPAR, OLDSCR;
    double OLDXLL = 0.0;
    // FXLLW(k) is the log-likelihood at N = BM(t+1) + k, rounded to single precision; lowerBound
    // compares these rounded values.
    Array1<float, MAX_STEPS> FXLLW;
    double SENHAT = 0.0;
    int64_t INVERSIONS = 0;

    double THETA() const { return PAR(IT + 1); }
};

// ---- INVERT and MINV: dense triple loops, sums in the order written.

// What INVERT met on the way, as the engine's report held it: a fresh one
// for every inversion, as the fits made it.
struct Report {
    std::vector<int32_t> rows;
    bool dumped = false;
    Matrix20 scaled;
    std::array<double, MATRIX20_LD> S{};
    int32_t refinements = 0;
    double err = 0.0;
};

// Inverts a symmetric matrix in place by bordering: the inverse of the leading k-1 block is
// extended by row and column k. For 4, 2 / 2, 3: A(1,1) = 0.25, v = -0.5, s = 3 - 0.5 * 2 = 2,
// giving 0.375, -0.25 / -0.25, 0.5.
NOINLINE void MINV(Matrix20& A, int32_t N, std::vector<int32_t>& rows) {
    rows.clear();
    if (N == 0) return;
    A(1, 1) = 1.0 / A(1, 1);
    double v[MATRIX20_LD] = {};
    for (int32_t k = 2; k <= N; ++k) {
        for (int32_t i = 1; i < k; ++i) {
            double sum = 0.0;
            for (int32_t j = 1; j < k; ++j) sum += A(i, j) * A(j, k);
            v[i - 1] = -sum;
        }
        double s = A(k, k);
        for (int32_t j = 1; j < k; ++j) s += v[j - 1] * A(j, k);
        // Notes a row whose pivot nearly vanished against its diagonal element. The negated
        // comparison also catches a NaN.
        if (!(std::fabs(s / A(k, k)) >= 1.0e-5)) rows.push_back(k);
        s = 1.0 / s;
        A(k, k) = s;
        // The block is overwritten here, so v and s, which were formed from its old values, must
        // be complete by now.
        for (int32_t j = 1; j < k; ++j) {
            for (int32_t i = 1; i < k; ++i) A(i, j) += v[i - 1] * v[j - 1] * s;
        }
        for (int32_t i = 1; i < k; ++i) {
            const double e = s * v[i - 1];
            A(i, k) = e;
            A(k, i) = e;
        }
    }
}

// Inverts A through a scaled copy and checks the product. Returns 1 when the check passes, 0 when
// two refinements were used up, and -1, with A unchanged, when the symmetry test fails.
NOINLINE float INVERT(Matrix20& A, int32_t N, Report& report) {
    report = Report{};
    for (int32_t i = 2; i <= N; ++i) {
        for (int32_t j = 1; j < i; ++j) {
            const double aij = A(i, j);
            const double d = aij == 0.0 ? 1.0 : aij;
            if ((aij - A(j, i)) / d > 1.0e-8) return -1.0f;
        }
    }
    float ACC = 1.0f;
    double* S = report.S.data();
    Matrix20 a;
    for (int32_t i = 1; i <= N; ++i) {
        const double aii = std::fabs(A(i, i));
        // Scaling brings nonzero diagonal elements to size 1, so that p's and N of very different
        // magnitude can share one matrix. A zero diagonal keeps the factor 1 to avoid dividing by
        // zero.
        S[i - 1] = aii == 0.0 ? 1.0 : 1.0 / std::sqrt(aii);
    }
    for (int32_t j = 1; j <= N; ++j) {
        for (int32_t i = 1; i <= N; ++i) a(i, j) = A(i, j) * S[i - 1] * S[j - 1];
    }
    Matrix20 c = a;
    std::vector<int32_t> rows;
    MINV(c, N, rows);
    report.rows = rows;
    Matrix20 p, refined;
    for (int32_t pass = 1;; ++pass) {
        for (int32_t j = 1; j <= N; ++j) {
            for (int32_t i = 1; i <= N; ++i) {
                double sum = 0.0;
                for (int32_t k = 1; k <= N; ++k) sum += a(i, k) * c(k, j);
                p(i, j) = sum;
            }
        }
        // The error is the summed distance of a * c from the identity over the lower triangle.
        double err = 0.0;
        for (int32_t i = 1; i <= N; ++i) {
            for (int32_t j = 1; j <= i; ++j) err += std::fabs(p(i, j) - (i == j ? 1.0 : 0.0));
        }
        report.err = err;
        if (err < 1.0e-9) break;
        for (int32_t i = 1; i <= N; ++i) {
            for (int32_t j = 1; j <= i; ++j) {
                double sum = 0.0;
                for (int32_t k = 1; k <= N; ++k) sum += c(i, k) * p(k, j);
                // Newton's correction, c = 2c - c * a * c. It goes to a separate matrix because
                // the sums still need the old c, and is mirrored to keep the result symmetric.
                const double r = 2.0 * c(i, j) - sum;
                refined(i, j) = r;
                refined(j, i) = r;
            }
        }
        c = refined;
        report.refinements = pass;
        // The second correction is kept without another check, so the return value is 0 even if it
        // succeeded.
        if (pass == 2) {
            ACC = 0.0f;
            report.dumped = true;
            report.scaled = a;
            break;
        }
    }
    // Undoes the scaling: the inverse of A is S * c * S. A single element 4 has S = 0.5 and c = 1,
    // giving 0.25.
    for (int32_t j = 1; j <= N; ++j) {
        for (int32_t i = 1; i <= N; ++i) A(i, j) = c(i, j) * S[i - 1] * S[j - 1];
    }
    return ACC;
}

// ---- The model, its log-likelihood, score and information.

NOINLINE void MODEL(Work& w, bool LC, bool LD) {
    const int32_t t = w.IT;
    const double theta = w.THETA();
    if (LC) {
        // Nobody is marked before the first occasion, so c(1) is a placeholder and the sums over c
        // start at j = 2.
        w.C(1) = 0.0;
        // With p = 0.25 and theta = 2, c = 0.25^0.5 = 0.5.
        for (int32_t j = 2; j <= t; ++j) w.C(j) = std::pow(w.PAR(j), 1.0 / theta);
    }
    if (LD) {
        w.DCDP(1) = 0.0;
        w.DCDT(1) = 0.0;
        for (int32_t j = 2; j <= t; ++j) {
            const double p = w.PAR(j);
            // Derivatives of c by p and by theta; for p = 0.25 and theta = 2 they are 1 and about
            // 0.173.
            w.DCDP(j) = std::pow(p, 1.0 / theta - 1.0) / theta;
            w.DCDT(j) = -std::pow(p, 1.0 / theta) * std::log(p) / (theta * theta);
        }
    }
}

// Log-likelihood at fixed N, without the term that depends on N alone; UMLE and upperBound add
// that as a running sum. C must match the current PAR.
NOINLINE void XLOG(Work& w) {
    const int32_t t = w.IT;
    const double N = w.XN;
    double xll = w.SU(1) * std::log(w.PAR(1)) + (N - w.BM(2)) * std::log(1.0 - w.PAR(1));
    for (int32_t j = 2; j <= t; ++j) {
        const double p = w.PAR(j);
        const double c = w.C(j);
        xll += w.SU(j) * std::log(p) + (N - w.BM(j + 1)) * std::log(1.0 - p) + w.SM(j) * std::log(c) +
               (w.BM(j) - w.SM(j)) * std::log(1.0 - c);
    }
    w.XLL = xll;
}

NOINLINE void CLIKEQ(Work& w) {
    const int32_t t = w.IT;
    const double N = w.XN;
    w.SCORE(1) = w.SU(1) / w.PAR(1) - (N - w.BM(2)) / (1.0 - w.PAR(1));
    double dtheta = 0.0;
    for (int32_t j = 2; j <= t; ++j) {
        const double p = w.PAR(j);
        const double c = w.C(j);
        // Derivative of the recapture terms by c(j); the chain rule then carries it to p(j) and to
        // theta, whose total goes into SCORE(t + 1).
        const double a = w.SM(j) / c - (w.BM(j) - w.SM(j)) / (1.0 - c);
        w.SCORE(j) = w.SU(j) / p - (N - w.BM(j + 1)) / (1.0 - p) + a * w.DCDP(j);
        dtheta += a * w.DCDT(j);
    }
    w.SCORE(t + 1) = dtheta;
}

// Expected information for the p's and theta at fixed N. It writes just the diagonal and the theta
// row and column, so the caller must clear INFMAT first.
void conditionalBlock(Work& w) {
    const int32_t t = w.IT;
    const double N = w.XN;
    const double p1 = w.PAR(1);
    w.INFMAT(1, 1) = N / (p1 * (1.0 - p1));
    double q = 1.0 - p1;
    double thetaTheta = 0.0;
    for (int32_t j = 2; j <= t; ++j) {
        const double p = w.PAR(j);
        const double c = w.C(j);
        const double e = (1.0 - q) / (c * (1.0 - c));
        w.INFMAT(j, j) = N * (q / (p * (1.0 - p)) + e * w.DCDP(j) * w.DCDP(j));
        w.INFMAT(j, t + 1) = N * e * w.DCDP(j) * w.DCDT(j);
        w.INFMAT(t + 1, j) = w.INFMAT(j, t + 1);
        thetaTheta += e * w.DCDT(j) * w.DCDT(j);
        // Updated last: during step j, q is the chance of being still unmarked before occasion j,
        // and 1 - q that of being marked.
        q *= 1.0 - p;
    }
    w.INFMAT(t + 1, t + 1) = N * thetaTheta;
}

void clear(Matrix20& a, int32_t n) {
    for (int32_t k = 1; k <= n; ++k) {
        for (int32_t i = 1; i <= n; ++i) a(i, k) = 0.0;
    }
}

void copyBlock(const Matrix20& from, Matrix20& to, int32_t n) {
    for (int32_t k = 1; k <= n; ++k) {
        for (int32_t i = 1; i <= n; ++i) to(i, k) = from(i, k);
    }
}

NOINLINE void CINFO(Work& w) {
    const int32_t n = w.IT + 1;
    clear(w.INFMAT, n);
    conditionalBlock(w);
    copyBlock(w.INFMAT, w.COVMAT, n);
}

// Adds N as parameter t + 2 to the information and inverts the whole, so the last diagonal element
// of COVMAT is the variance of N.
NOINLINE void FINFO(Work& w) {
    const int32_t t = w.IT;
    const int32_t n = t + 2;
    clear(w.INFMAT, n);
    conditionalBlock(w);
    double p0 = 1.0;
    for (int32_t j = 1; j <= t; ++j) {
        w.INFMAT(j, n) = 1.0 / (1.0 - w.PAR(j));
        w.INFMAT(n, j) = w.INFMAT(j, n);
        p0 *= 1.0 - w.PAR(j);
    }
    // p0 is the probability that an animal is never caught.
    w.INFMAT(n, n) = (1.0 - p0) / (w.XN * p0);
    copyBlock(w.INFMAT, w.COVMAT, n);
    Report report;
    INVERT(w.COVMAT, n, report);
}

// ---- The conditional fit.

NOINLINE void DOMAIN(Array1<double, MAX_PARAMETERS>& PAR, int32_t NPAR, bool& OK) {
    if (NPAR < 1 || NPAR > MAX_PARAMETERS) {
        OK = false;
        return;
    }
    OK = true;
    for (int32_t i = 1; i <= NPAR - 1; ++i) {
        // A probability of exactly zero is moved inside the range instead of being refused; this
        // changes the caller's PAR.
        if (PAR(i) == 0.0) PAR(i) = 0.001f;
        // Written as a negation so that a NaN is refused too.
        if (!(PAR(i) > 0.0 && PAR(i) < 1.0)) OK = false;
    }
    if (!(PAR(NPAR) > 0.0)) OK = false;
}

NOINLINE void UPDAT(Work& w) {
    const int32_t n = w.NPAR;
    for (int32_t i = 1; i <= n; ++i) {
        float s = 0.0f;
        // The sum is rounded to single precision after each term; accumulating in double would
        // change the last bits of the results.
        for (int32_t k = 1; k <= n; ++k) s = static_cast<float>(s + w.COVMAT(i, k) * w.SCORE(k));
        w.PAR(i) += s;
    }
}

// Damped steps for when scoring fails. Each attempt starts from OLDPAR and OLDSCR and adds a four
// times larger lambda to the diagonal, which shortens the step. With a mean diagonal of 20 the
// attempts add 80, 320, 1280 and so on.
NOINLINE void MARQUA(Work& w, bool& OK) {
    const int32_t n = w.NPAR;
    float lambda = 0.0f;
    for (int32_t i = 1; i <= n; ++i) lambda = static_cast<float>(lambda + w.INFMAT(i, i));
    lambda = lambda / static_cast<float>(n);
    for (int32_t attempt = 1; attempt <= 10; ++attempt) {
        for (int32_t k = 1; k <= n; ++k) {
            for (int32_t i = 1; i <= n; ++i) w.COVMAT(i, k) = w.INFMAT(i, k);
        }
        lambda = 4.0f * lambda;
        for (int32_t i = 1; i <= n; ++i) w.COVMAT(i, i) += lambda;
        Report report;
        INVERT(w.COVMAT, n, report);
        ++w.INVERSIONS;
        for (int32_t i = 1; i <= n; ++i) {
            double step = 0.0;
            for (int32_t k = 1; k <= n; ++k) step += w.COVMAT(i, k) * w.OLDSCR(k);
            w.PAR(i) = w.OLDPAR(i) + step;
        }
        DOMAIN(w.PAR, n, OK);
        if (!OK) continue;
        MODEL(w, true, false);
        XLOG(w);
        // Accepts a drop of up to 0.1, where CMLE allows a scoring step 0.001.
        if (w.XLL > w.OLDXLL - 0.1f) {
            OK = true;
            return;
        }
    }
    OK = false;
}

// Fits PAR for the N in XN, starting from the PAR already there, and sets MLOK. On entry to each
// pass C and XLL belong to the current PAR, which is why the loop asks MODEL for derivatives
// alone.
NOINLINE void CMLE(Work& w) {
    const double tol = 5.0e-05f / std::sqrt(w.XN);
    MODEL(w, true, false);
    XLOG(w);
    const int32_t n = w.NPAR;
    for (int32_t iter = 0; iter < 25;) {
        MODEL(w, false, true);
        CLIKEQ(w);
        CINFO(w);
        for (int32_t i = 1; i <= n; ++i) {
            w.OLDSCR(i) = w.SCORE(i);
            w.OLDPAR(i) = w.PAR(i);
        }
        w.OLDXLL = w.XLL;
        Report report;
        INVERT(w.COVMAT, n, report);
        ++w.INVERSIONS;
        UPDAT(w);
        bool ok = false;
        bool scoringAccepted = false;
        DOMAIN(w.PAR, n, ok);
        if (ok) {
            MODEL(w, true, false);
            XLOG(w);
            scoringAccepted = !(w.XLL < w.OLDXLL - 0.001f);
        }
        if (scoringAccepted) {
            bool converged = true;
            for (int32_t i = 1; i <= n; ++i) {
                // Relative change against the sum of both sizes: 0.30 to 0.31 gives 0.01 / 0.61,
                // about 0.016.
                double d = std::fabs(w.PAR(i)) + std::fabs(w.OLDPAR(i));
                if (d == 0.0) d = 1.0;
                if (std::fabs(w.OLDPAR(i) - w.PAR(i)) / d > tol) converged = false;
            }
            if (converged) {
                w.MLOK = true;
                return;
            }
        } else {
            // A damped step never ends the fit as converged; another scoring step has to confirm
            // it.
            bool marquardtOk = false;
            MARQUA(w, marquardtOk);
            if (!marquardtOk) {
                // MARQUA left a damped inverse in COVMAT, so the undamped one is formed again
                // before giving up.
                copyBlock(w.INFMAT, w.COVMAT, n);
                Report again;
                INVERT(w.COVMAT, n, again);
                ++w.INVERSIONS;
                break;
            }
        }
        ++iter;
    }
    w.MLOK = false;
}

// ---- The search for N.

void finish(Work& w) {
    // The derivatives may belong to an earlier PAR, so both parts are renewed before FINFO reads
    // them.
    MODEL(w, true, true);
    FINFO(w);
    w.SENHAT = std::sqrt(std::fabs(w.COVMAT(w.IT + 2, w.IT + 2)));
}

// Finds the smallest N on the walk whose log-likelihood lies within 1.92 of FK. If k = 1 already
// does, the bound is mt itself; otherwise, with mt = 442 and k = 5 the first to qualify, it is
// 447.
int32_t lowerBound(const Work& w, double mt, int32_t K, double FK) {
    if (static_cast<double>(w.FXLLW(1)) >= FK - 1.92f) return truncateToInt(mt);
    for (int32_t k = 1; k <= K; ++k) {
        const auto dk = static_cast<float>(w.FXLLW(k) - FK);
        if (dk >= -1.92f) return truncateToInt(mt + k);
    }
    return truncateToInt(mt + K);
}

// Walks up from NK until the log-likelihood is 1.92 below FK. It returns -1 when the range or the
// inversion budget runs out, and leaves XN and PAR changed.
int32_t upperBound(Work& w, double mt, double NK, double FK, double sum) {
    const int64_t n0 = truncateToInt(NK);
    const int64_t last = 20 * n0;
    const int64_t budgetEnd = w.INVERSIONS + UPPER_SEARCH_INVERSION_BUDGET;
    for (int64_t n = n0; n <= last; ++n) {
        if (w.INVERSIONS >= budgetEnd) return -1;
        if (n > std::numeric_limits<int32_t>::max()) break;
        w.XN = static_cast<double>(n);
        CMLE(w);
        // The sum passed in already holds the term for NK, so adding starts one step later.
        if (n > n0) sum += std::log(w.XN / (w.XN - mt));
        const double d = w.XLL + sum - FK;
        if (d <= -1.92f) return static_cast<int32_t>(n);
    }
    return -1;
}

// Raises N from the number of animals caught until the log-likelihood first falls. A failed fit or
// the step limit ends the search at the current N, with both bounds left at -1.
void UMLE(Work& w, int32_t& LOWER, int32_t& UPPER) {
    const double mt = w.BM(w.IT + 1);
    LOWER = -1;
    UPPER = -1;
    w.XN = mt;
    CMLE(w);
    if (!w.MLOK) {
        finish(w);
        return;
    }
    double best = w.XLL;
    const int32_t stepLimit = truncateToInt(20.0f * mt);
    Array1<double, MAX_PARAMETERS> parBefore;
    double sum = 0.0;
    int32_t K = 0;
    double NK = 0.0;
    double FK = 0.0;
    for (;;) {
        ++K;
        if (K >= stepLimit || K > MAX_STEPS) {
            finish(w);
            return;
        }
        // Saved before the fit overwrites PAR: if this step turns out to be the fall, these are
        // the parameters of the maximum.
        for (int32_t i = 1; i <= w.NPAR; ++i) parBefore(i) = w.PAR(i);
        w.XN = w.XN + 1.0;
        CMLE(w);
        if (!w.MLOK) {
            finish(w);
            return;
        }
        // ln(N! / (N - mt)!) grows by ln(N / (N - mt)) when N rises by one, so no factorial is
        // formed.
        sum += std::log(w.XN / (w.XN - mt));
        const double fxll = w.XLL + sum;
        w.FXLLW(K) = static_cast<float>(fxll);
        if (fxll >= best) {
            best = fxll;
            continue;
        }
        NK = w.XN;
        FK = fxll;
        break;
    }
    LOWER = lowerBound(w, mt, K, FK);
    UPPER = upperBound(w, mt, NK, FK, sum);
    // The fall is seen one step late: if it comes at 451, the estimate is 450. The bound search
    // has moved XN and PAR, so the fit is repeated there before the standard error is taken.
    w.XN = NK - 1.0;
    for (int32_t i = 1; i <= w.NPAR; ++i) w.PAR(i) = parBefore(i);
    CMLE(w);
    finish(w);
}

}  // namespace

Results MTB(const Stats& s) {
    Results r;
    Work w;
    const int32_t t = s.ITT;
    if (t < 0 || t > MAX_OCCASIONS) return r;
    w.IT = t;
    w.NPAR = t + 1;
    for (int32_t i = 1; i <= t; ++i) {
        // With 43 animals marked before an occasion, 82 after it and 41 caught, u = 39 and m = 2.
        const int64_t u = static_cast<int64_t>(s.BIGM(i + 1)) - s.BIGM(i);
        const int64_t m = static_cast<int64_t>(s.NJ(i)) - u;
        w.SU(i) = static_cast<double>(u);
        w.SM(i) = static_cast<double>(m);
    }
    if (t >= 1 && w.SM(1) >= 1.0e-06f) w.SM(1) = 0.0;
    for (int32_t i = 1; i <= t; ++i) {
        if (w.SU(i) < 0.0 || w.SM(i) < 0.0) {
            // One negative count makes all counts absolute, so a single pass is enough.
            for (int32_t k = 1; k <= t; ++k) {
                w.SU(k) = std::fabs(w.SU(k));
                w.SM(k) = std::fabs(w.SM(k));
            }
            break;
        }
    }
    w.BM(1) = 0.0;
    // Built from SU, not copied from BIGM, so that it agrees with counts whose sign was changed.
    for (int32_t i = 1; i <= t; ++i) w.BM(i + 1) = w.BM(i) + w.SU(i);
    const double mt = w.BM(t + 1);
    w.XN = mt;
    for (int32_t i = 2; i <= t; ++i) {
        // More recaptures than marked animals is impossible; the data are rejected with all
        // results zero.
        if (w.SM(i) > w.BM(i)) return r;
    }
    double s1 = 0.0;
    double s2 = 0.0;
    for (int32_t i = 2; i <= t; ++i) {
        s1 += w.SM(i) / (1.0 + w.SU(i)) * (mt - w.BM(i)) * (mt - w.BM(i) + 1.0);
        s2 += w.BM(i) * (mt - w.BM(i));
    }
    // With fewer than two occasions this is 0 / 0, and without recaptures it is 0; DOMAIN refuses
    // both.
    const double theta0 = s1 / s2;
    w.PAR(t + 1) = theta0;
    for (int32_t i = 1; i <= t; ++i) w.PAR(i) = (w.SM(i) / theta0 + w.SU(i)) / mt;
    bool ok = false;
    DOMAIN(w.PAR, w.NPAR, ok);
    if (!ok) return r;
    UMLE(w, r.LOWER, r.UPPER);
    r.NHAT = static_cast<float>(truncateToInt(w.XN + 0.5));
    r.SE = static_cast<float>(w.SENHAT);
    return r;
}

}  // namespace ortolan::mtb_reference
