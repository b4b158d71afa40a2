#include "engine/estimators/mtb/umle.h"

#include <cmath>
#include <limits>

#include "engine/core/conversions.h"
#include "engine/estimators/mtb/cmle.h"
#include "engine/estimators/mtb/information.h"
#include "engine/estimators/mtb/model.h"

namespace ortolan {

namespace {

constexpr float SEARCH_LIMIT_FACTOR = 20.0f;
constexpr float HALF_CHI_SQUARE_95 = 1.92f;  // half the 95 percent point of chi-square(1)

void copyParameters(const MtbWork& w, Array1<double, MTB_MAX_PARAMETERS>& to) {
    for (int32_t i = 1; i <= w.NPAR; ++i) to(i) = w.PAR(i);
}

void restoreParameters(MtbWork& w, const Array1<double, MTB_MAX_PARAMETERS>& from) {
    for (int32_t i = 1; i <= w.NPAR; ++i) w.PAR(i) = from(i);
}

// The lower profile bound from the full log-likelihood values of the trial
// N = Mt + 1 .. Mt + K and FK, the value at NK = Mt + K.
int32_t lowerBound(const MtbWork& w, MtbTrace& trace, double mt, int32_t K, double FK) {
    if (static_cast<double>(w.FXLLW(1)) >= FK - HALF_CHI_SQUARE_95) return truncateToInt(mt);
    for (int32_t k = 1; k <= K; ++k) {
        const auto dk = static_cast<float>(w.FXLLW(k) - FK);
        trace.lowerBoundRow(k, mt, w.FXLLW(k), dk, FK);
        if (dk >= -HALF_CHI_SQUARE_95) return truncateToInt(mt + k);
    }
    // Not reached: FXLLW(K) is FK itself, so its difference is 0.
    return truncateToInt(mt + K);
}

// The upper profile bound: the first N = N0, N0 + 1, ..., 20 N0 whose full
// log-likelihood lies 1.92 or more below FK; none when there is none, or
// when the fits have used up the work budget first (`stopped`). `sum` is
// the running sum of logarithms at N0.
std::optional<int32_t> upperBound(MtbWork& w, MtbTrace& trace, double mt, double NK, double FK, double sum,
                                  bool& stopped, std::vector<MtbSearch::Trial>& trials) {
    const int64_t n0 = truncateToInt(NK);
    const int64_t last = 20 * n0;
    const int64_t budgetEnd = w.INVERSIONS + w.UPPER_SEARCH_BUDGET;
    for (int64_t n = n0; n <= last; ++n) {
        if (w.INVERSIONS >= budgetEnd) {
            stopped = true;
            trace.upperSearchStopped(n - 1, w.UPPER_SEARCH_BUDGET);
            return std::nullopt;
        }
        if (n > std::numeric_limits<int32_t>::max()) break;  // no bound an integer can hold
        w.XN = static_cast<double>(n);
        CMLE(w, trace);
        if (n > n0) sum += std::log(w.XN / (w.XN - mt));
        const double d = w.XLL + sum - FK;
        if (n > n0) trials.push_back({w.XN, w.XLL + sum});
        trace.upperBoundRow(w, sum, d);
        if (d <= -HALF_CHI_SQUARE_95) return static_cast<int32_t>(n);
    }
    return std::nullopt;
}

// The final step: recapture probabilities and derivatives at the final
// parameters, the full information and its inverse, and the SE of N-hat.
void finish(MtbWork& w, MtbTrace& trace) {
    MODEL(w, true, true);
    FINFO(w, trace.out());
    w.SENHAT = std::sqrt(std::fabs(w.COVMAT(w.IT + 2, w.IT + 2)));
}

}  // namespace

MtbSearch UMLE(MtbWork& w, MtbTrace& trace) {
    const double mt = w.BM(w.IT + 1);
    MtbSearch search;
    const auto failed = [&](MtbSearch::End end) {
        search.end = end;
        finish(w, trace);
        return search;
    };

    w.MLFST = true;
    w.XN = mt;
    CMLE(w, trace);
    if (!w.MLOK) {
        trace.fitFailure(w);
        return failed(MtbSearch::End::fitFailed);
    }
    double best = w.XLL;
    search.trials.push_back({w.XN, w.XLL});
    w.MLFST = false;
    trace.searchHeading(w, best);

    const int32_t stepLimit = truncateToInt(SEARCH_LIMIT_FACTOR * mt);
    Array1<double, MTB_MAX_PARAMETERS> parBefore;  // PAR as fitted at XN - 1
    double sum = 0.0;
    int32_t K = 0;
    double NK = 0.0;
    double FK = 0.0;
    for (;;) {
        ++K;
        search.increments = K;
        if (K >= stepLimit || K > MTB_MAX_STEPS) {
            trace.limitReached(K);
            return failed(MtbSearch::End::limitReached);
        }
        copyParameters(w, parBefore);
        w.XN = w.XN + 1.0;
        CMLE(w, trace);
        if (!w.MLOK) {
            trace.fitFailure(w);
            return failed(MtbSearch::End::fitFailed);
        }
        sum += std::log(w.XN / (w.XN - mt));
        const double fxll = w.XLL + sum;
        w.FXLLW(K) = static_cast<float>(fxll);
        search.trials.push_back({w.XN, fxll});
        if (fxll >= best) {
            best = fxll;
            trace.searchRow(w, fxll);
            continue;
        }
        NK = w.XN;
        FK = fxll;
        break;
    }

    search.lower = lowerBound(w, trace, mt, K, FK);
    search.upper = upperBound(w, trace, mt, NK, FK, sum, search.upperStopped, search.trials);

    w.XN = NK - 1.0;
    trace.mleFound(w);
    w.MLFST = false;
    restoreParameters(w, parBefore);
    CMLE(w, trace);
    finish(w, trace);
    return search;
}

}  // namespace ortolan
