#include "engine/estimators/bremov_fit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/fortran_format.h"
#include "engine/estimators/intervals.h"
#include "engine/estimators/removl_search.h"
#include "engine/likelihood/lognormal_interval.h"
#include "engine/likelihood/profile_interval.h"
#include "engine/likelihood/support_functions.h"
#include "engine/numerics/chi_square_tail.h"
#include "engine/numerics/dlgama.h"

namespace ortolan {

namespace {

constexpr float kVanishing = 1.0E-07f;  // a variance term below this ends the search
constexpr float kFewExpected = 2.0f;    // expected values below this are pooled ...
constexpr int32_t kUnpooled = 3;        // ... beyond occasion k + 3
constexpr float kAdequate = 0.2f;       // a fit with P above this is kept for good

// What H110ML reads for model k.
H110Inputs modelInputs(const Stats& s, const std::vector<int32_t>& u, int32_t k, double C0) {
    const int32_t t = static_cast<int32_t>(u.size());
    H110Inputs in;
    in.k = k;
    for (int32_t j = 1; j < k; ++j) in.u(j) = u[j - 1];
    in.C0 = C0;
    for (int32_t j = k; j <= t; ++j) in.C10 += s.BIGM(j + 1);
    for (int32_t i = 1; i <= t - k + 1; ++i) in.C8 += static_cast<double>(i) * u[k + i - 2];
    return in;
}

// The probabilities of model k at N-hat c: p(j) of first capture, free
// before occasion k and pc from k on; pi(j) of being caught first on
// occasion j; P0 of not being caught before occasion k; Q0 of never being
// caught.
struct FirstCaptures {
    std::vector<float> p, pi;
    float P0 = 1.0f;
    float pc = 0.0f;
    float Q0 = 0.0f;
};

FirstCaptures firstCaptures(const Stats& s, const std::vector<int32_t>& u, int32_t k, double C8, float nc) {
    const int32_t t = static_cast<int32_t>(u.size());
    const float M = s.RMT1;
    FirstCaptures f;
    f.p.resize(static_cast<size_t>(t));
    f.pi.resize(static_cast<size_t>(t));
    float sumPiBefore = 0.0f;
    for (int32_t j = 1; j < k; ++j) {
        const float pj = static_cast<float>(u[j - 1]) / (nc - static_cast<float>(s.BIGM(j)));
        f.p[j - 1] = pj;
        f.pi[j - 1] = pj * f.P0;
        f.P0 = f.P0 * (1.0f - pj);
        sumPiBefore += f.pi[j - 1];
    }
    const int32_t later = t - k + 1;
    f.pc = static_cast<float>((M - static_cast<float>(s.BIGM(k))) /
                              (static_cast<double>((nc - M) * static_cast<float>(later)) + C8));
    float missedSince = 1.0f;  // (1 - pc)^(j - k)
    float sumMissed = 0.0f;    // sum_{i=0..t-k} (1 - pc)^i
    for (int32_t j = k; j <= t; ++j) {
        f.p[j - 1] = f.pc;
        f.pi[j - 1] = f.pc * f.P0 * missedSince;
        sumMissed += missedSince;
        missedSince = missedSince * (1.0f - f.pc);
    }
    f.Q0 = 1.0f - sumPiBefore - f.pc * f.P0 * sumMissed;
    return f;
}

// The asymptotic variance of N-hat c, or none when a term (1 - p(j)) pi(j)
// of an occasion before k vanishes.
std::optional<float> modelVariance(const FirstCaptures& f, int32_t k, int32_t t, float nc) {
    float W = 0.0f;
    for (int32_t j = 1; j < k; ++j) {
        const float term = (1.0f - f.p[j - 1]) * f.pi[j - 1];
        if (term < kVanishing) return std::nullopt;
        W += f.p[j - 1] * f.p[j - 1] / term;
    }
    const float pcLater = f.pc * static_cast<float>(t - k + 1);
    const float A = pcLater * pcLater / ((f.P0 - f.Q0) * (1.0f - f.pc));
    return nc / ((1.0f - f.Q0) / f.Q0 - W - A);
}

// Chi-square test of fit over the first captures and the animals never
// caught; expected values below 2 beyond occasion k + 3 are pooled with all
// later occasions into one cell.
void fitTest(const FirstCaptures& f, const std::vector<int32_t>& u, int32_t k, float nc, float M, RemovalModel& m) {
    const int32_t t = static_cast<int32_t>(u.size());
    int32_t ndf = t - k - 1;
    float X = 0.0f;
    float Esum = 0.0f;
    for (int32_t j = 1; j <= t; ++j) {
        float E = nc * f.pi[j - 1];
        Esum += E;
        if (j <= k + kUnpooled || E >= kFewExpected) {
            const float d = static_cast<float>(u[j - 1]) - E;
            X += d * d / E;
            continue;
        }
        float O = 0.0f;
        for (int32_t i = j; i <= t; ++i) O += static_cast<float>(u[i - 1]);
        for (int32_t i = j + 1; i <= t; ++i) {
            const float Ei = nc * f.pi[i - 1];
            E += Ei;
            Esum += Ei;
        }
        ndf -= t - j;
        X += (E - O) * (E - O) / E;
        break;
    }
    X += (Esum - M) * (Esum - M) / (nc - Esum);
    m.chiSquare = X;
    m.df = ndf;
    m.probability = chiSquareTail(X, ndf);
}

std::string searchNote(SupportSearch search) {
    return search == SupportSearch::wideningLimit ? "No minimum within " + std::to_string(MAX_WIDENINGS) + " widenings"
                                                  : std::string("Minimiser did not converge");
}

// A model that gets no fit, as the notes say it.
std::string modelNote(int32_t k, const std::string& why) {
    return "Model " + std::to_string(k) + ": " + why + ", no estimates for this step.";
}

// The model whose results the estimate gives, as it was accepted.
struct Accepted {
    float nhatc = 0.0f;
    float nhat = 0.0f;
    float se = 0.0f;
    ProfileLimits limits{};
    H110Inputs inputs;
};

}  // namespace

Estimate fitGeneralRemoval(const Stats& s, float TOL1, float TOL2, bool profileCurve) {
    Estimate e(CODE_REMO);
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    const float M = s.RMT1;
    GeneralRemovalDetails d;
    for (int32_t j = 1; j <= t + 1; ++j) d.M.push_back(s.BIGM(j));
    for (int32_t j = 1; j <= t; ++j) d.u.push_back(newAnimals(s, j));
    const std::vector<int32_t>& u = d.u;

    double C0 = 0.0;
    for (int32_t uj : u) C0 += DLGAMA(static_cast<double>(uj) + 1.0);

    float Pbest = 0.0f;
    bool adequate = false;
    std::optional<Accepted> kept;
    for (int32_t k = 1; k <= t - 2; ++k) {
        RemovalModel m;
        m.k = k;
        m.failureCriterion = failureCriterion(u, k);
        if (m.failureCriterion <= 0) {
            m.outcome = RemovalModel::Outcome::failureCriterion;
            e.notes.push_back(modelNote(k, "Failure criterion = " + std::to_string(m.failureCriterion)));
            d.models.push_back(m);
            continue;
        }

        H110Inputs in = modelInputs(s, u, k, C0);
        const SupportFunction F = [&s, &in](float n) { return H110ML(s, in, n); };
        const SupportMinimum minimum = minimiseSupport(F, M, removalSearchEnd(s), M, TOL1, TOL2);
        if (minimum.status != SupportSearch::found) {
            m.outcome = RemovalModel::Outcome::noMinimum;
            m.search = minimum.status;
            e.notes.push_back(modelNote(k, searchNote(minimum.status)));
            d.models.push_back(m);
            continue;
        }
        const float nc = minimum.x;
        m.nhatc = nc;

        // A zero catch on occasion k (or below, a vanishing variance term)
        // leaves nothing to fit: the last kept model's results stand.
        const auto stopAt = [&](int32_t occasion) {
            m.outcome = RemovalModel::Outcome::stopped;
            m.stopOccasion = occasion;
            e.notes.push_back("No new animals captured on day" + fmtI(occasion, 3) +
                              ".  Unable to complete anlysis.  Use estimates:");
            d.models.push_back(m);
        };
        if (u[k - 1] == 0) {
            stopAt(k);
            break;
        }
        const FirstCaptures f = firstCaptures(s, u, k, in.C8, nc);
        const std::optional<float> V = modelVariance(f, k, t, nc);
        if (!V) {
            stopAt(k - 1);
            break;
        }
        m.se = std::sqrt(std::max(0.0f, *V));
        m.p = f.p;
        fitTest(f, u, k, nc, M, m);

        if (k == 1 || (!adequate && m.probability >= Pbest)) {
            m.accepted = true;
            Pbest = m.probability;
            if (m.probability > kAdequate) adequate = true;
            kept = Accepted{nc, std::trunc(nc + 0.5f), m.se, profileLimits(F, nc, M, nc, TOL1), in};
            d.keptModel = k;
        }
        d.models.push_back(m);
    }

    if (kept) {
        e.nhat = estimateOf(kept->nhat);
        e.se = kept->se;
        e.lognormal = foundInterval(lognormalInterval(kept->nhat, M, kept->se * kept->se, TOL1));
        H110Inputs in = kept->inputs;  // H110ML leaves its values there
        const SupportFunction F = [&s, &in](float n) { return H110ML(s, in, n); };
        setProfile(e, F, kept->nhatc, M, kept->limits, profileCurve);
    }
    e.details = std::move(d);
    return e;
}

}  // namespace ortolan
