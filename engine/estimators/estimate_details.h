#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "engine/estimators/jack_coeff.h"
#include "engine/likelihood/profile_interval.h"
#include "engine/likelihood/support_functions_minimum.h"

namespace ortolan {

// What each estimator's own method adds to its Estimate, beyond N-hat, SE
// and the intervals: the intermediate results its listing block shows. All
// reals are the 32-bit working values the estimator printed from.

// The fit of the likelihood estimators M(o), M(t) and M(b) (NULL_, DARROH,
// REMOVL): why it stopped without an estimate, or the minimiser N-hat c and
// the support at the minimum and at the ends of the profile interval.
struct LikelihoodFit {
    enum class Stop {
        none,  // fitted
        noRecaptures,
        failureCriterion,  // M(b): the catches do not decline enough
        wideningLimit,     // no minimum within MAX_WIDENINGS widenings
        notConverged,      // the minimiser did not meet its stopping rule
    };
    Stop stop = Stop::none;
    float nhatc = 0.0f;
    SupportAtEnds support{};
};

// M(o): the probability of capture p-hat = n. / (t N-hat c).
struct NullDetails {
    LikelihoodFit fit;
    float phat = 0.0f;
};

// M(t): p-hat(j) = n(j) / N-hat c.
struct DarrochDetails {
    LikelihoodFit fit;
    std::vector<float> phat;
};

// M(b): Zippin's failure criterion, the probability of capture p-hat and of
// recapture c-hat (none without recaptures).
struct ZippinDetails {
    LikelihoodFit fit;
    int32_t failureCriterion = 0;
    float phat = 0.0f;
    std::optional<float> chat;
};

// M(h) by the jackknife (JACK). Its interpolation (INTERP): the unrounded
// estimate, the remark printed before the average probability of capture,
// and that average.
struct JackInterpolation {
    enum class Remark {
        none,
        mostSeen,        // the first order is close to M(t+1): "most of the population have been seen"
        illConditioned,  // the first-order estimate is taken as a best guess
    };
    float nhat = 0.0f;
    Remark remark = Remark::none;
    float averageP = 0.0f;  // n. / (t N-hat), N-hat rounded
};

// One order k of the jackknife: N(k) with its SE and its .95 limits
// N(k) -+ 1.96 SE(k), and the test of N(k+1) against N(k) (a chi-square
// with 1 d.f., 0 where no test was made), its power and the weight of the
// order in the standard error.
struct JackknifeOrder {
    float nhat = 0.0f;
    float se = 0.0f;
    float lower = 0.0f;
    float upper = 0.0f;
    float chiSquare = 0.0f;
    float power = 0.0f;
    float weight = 0.0f;
};

struct JackknifeDetails {
    enum class Animals { some, none, one };  // with none or one there is no jackknife
    Animals animals = Animals::some;
    JackCoefficients a;                  // a(k, i), the coefficient of f(i) in N(k)
    std::vector<JackknifeOrder> orders;  // k = 1..min(5, t)
    JackInterpolation interpolation;
};

// M(th) by sample coverage (CHAOTH): the three estimates, from the coverage
// worked from f(1), from f(1) and f(2), and from f(1), f(2) and f(3), and
// p-hat(j) = n(j) / N-hat; or why the method has no estimate.
struct ChaoThDetails {
    enum class Stop {
        none,
        fewOccasions,  // fewer than three occasions
        noAnimals,
        oneOccasion,  // all captures on one occasion
        noRecaptures,
        zeroCoverage,  // an estimated coverage of 0 (the rows before it are kept)
    };
    struct Row {
        float gamma2 = 0.0f;  // the squared coefficient of variation of the capture probabilities
        float nhat = 0.0f;    // unrounded
        float se = 0.0f;
    };
    Stop stop = Stop::none;
    std::vector<Row> rows;
    std::vector<float> phat;
};

// M(t) and M(h) by Chao's estimators for sparse data (CHAOT, CHAOH): the
// average probability of capture, and for M(t) p-hat(j) = n(j) / N-hat.
struct ChaoDetails {
    float averageP = 0.0f;
    std::vector<float> phat;
};

// M(bh) by Pollock and Otto (POLLOT): the new animals u(j); with none on the
// last occasion the variance and the interval's width are zero.
struct PollockOttoDetails {
    std::vector<int32_t> u;
    bool noneOnLast = false;
};

// M(tb) (MTB): how the search for N ended and the profile bounds it found.
struct MtbSearch {
    enum class End {
        found,         // the full log-likelihood fell: N-hat is the last N before the fall
        fitFailed,     // a conditional fit did not converge: N-hat is the last N tried
        limitReached,  // no fall within the search limit: N-hat is the last N tried
    };
    End end = End::found;
    int32_t increments = 0;        // K, the steps of N taken (with limitReached, one more than made)
    std::optional<int32_t> lower;  // the profile bounds found
    std::optional<int32_t> upper;
    bool upperStopped = false;  // the upper bound's search used up its work budget
    // The full log-likelihood FXLL at every trial N in the order tried:
    // M(t+1), M(t+1) + 1, ..., NK, then the upper bound's search beyond NK.
    struct Trial {
        double N;
        double logLikelihood;
    };
    std::vector<Trial> trials;
};

// One parameter of the M(tb) fit (p(i), theta or N) with its standard error,
// coefficient of variation (0 for an estimate below 0.0001) and 95 percent
// interval (p on the logit scale, theta log-normal, N the log-normal
// interval of the animals never caught).
struct MtbParameter {
    double estimate = 0.0;
    double se = 0.0;
    double cv = 0.0;
    double lower = 0.0;
    double upper = 0.0;
};

// A Pearson chi-square over cells labelled by their occasion, the
// significance level from the statistic rounded to 32 bits.
struct MtbChiSquare {
    struct Cell {
        int32_t occasion = 0;
        double observed = 0.0;
        double expected = 0.0;
        double contribution = 0.0;  // (O - E)^2 / E (E at least 1.0E-06 in the first test)
    };
    std::vector<Cell> cells;
    double chiSquare = 0.0;
    int32_t df = 0;
    float level = 0.0f;  // with df >= 1
};

// The goodness of fit of the fitted M(tb) model: the expected values, the
// test over the 2t - 1 cells (recaptures on occasions 2..t, first captures
// on 1..t) and how its end cells were pooled.
struct MtbGoodnessOfFit {
    struct Expected {
        double p = 0.0, c = 0.0;    // probabilities of first capture and of recapture
        double Eu = 0.0, Em = 0.0;  // expected first captures and recaptures
        double EM = 0.0;            // expected marked animals before the occasion
    };
    enum class Pooling {
        noTest,         // fewer than 1 degree of freedom
        oneDegree,      // one degree of freedom: no pooling tried
        endsNotSparse,  // the sums of expected values from either end never exceed 2
        notNeeded,      // the first and the last cell each expect more than 2
        noDegreesLeft,  // pooling would leave no degree of freedom
        pooled,
    };
    std::vector<Expected> rows;  // occasions 1..t
    MtbChiSquare test;
    Pooling pooling = Pooling::noTest;
    std::optional<MtbChiSquare> pooled;  // cells L..U, the end cells pooled into them
};

struct MtbDetails {
    // The data as fitted: u(i), m(i) (repaired as the checks say) and M(i).
    std::vector<double> u, m, M;
    bool m1Reset = false;        // m(1) was not 0 and has been put to 0
    bool emptyOccasion = false;  // an occasion without captures
    bool negative = false;       // negative data, taken as absolute values
    enum class Rejected {
        no,
        occasions,      // a number of occasions the record cannot hold
        screwy,         // some m(i) > M(i)
        notAdmissible,  // starting values outside the admissible region
    };
    Rejected rejected = Rejected::no;
    MtbSearch search;
    std::vector<MtbParameter> parameters;           // p(1..t), theta, N
    std::vector<std::vector<double>> correlations;  // of the parameters, 1 on the diagonal
    MtbGoodnessOfFit fit;
};

// One model k of the generalized removal estimator M(bh) (BREMOV): the
// probability of first capture is free on occasions 1..k-1 and constant
// from occasion k on.
struct RemovalModel {
    enum class Outcome {
        failureCriterion,  // FC_k not positive: not fitted
        noMinimum,         // the minimiser found no minimum (`search` says why)
        stopped,           // no new animals on `stopOccasion`: the search over models ends here
        fitted,
    };
    int32_t k = 1;
    Outcome outcome = Outcome::fitted;
    int32_t failureCriterion = 0;  // FC_k
    SupportSearch search = SupportSearch::found;
    int32_t stopOccasion = 0;  // stopped: the occasion named (k, or k - 1 for a vanishing variance term)
    float nhatc = 0.0f;        // stopped and fitted: the minimiser N-hat c
    // fitted:
    float se = 0.0f;         // asymptotic SE of N-hat c
    float chiSquare = 0.0f;  // goodness of fit over the first captures and the animals never caught
    int32_t df = 0;
    float probability = 0.0f;  // of a larger chi-square
    std::vector<float> p;      // p-bar(1..t), probabilities of first capture
    bool accepted = false;     // accepted in its turn (the last one accepted is kept)
};

struct GeneralRemovalDetails {
    std::vector<int32_t> M;            // M(1..t+1)
    std::vector<int32_t> u;            // u(1..t), new animals
    std::vector<RemovalModel> models;  // in the order tried, k = 1, 2, ...
    std::optional<int32_t> keptModel;  // k of the model the estimate gives
};

using EstimateDetails =
    std::variant<std::monostate, NullDetails, JackknifeDetails, ZippinDetails, GeneralRemovalDetails, DarrochDetails,
                 ChaoThDetails, MtbDetails, ChaoDetails, PollockOttoDetails>;

}  // namespace ortolan
