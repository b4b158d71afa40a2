// Full-likelihood M0, Mt and Mb against the engine's null, Darroch and
// Zippin estimators on every data set of the whole-deck tests and the
// examples: the models maximise the same likelihoods over continuous N, so
// their N-hat must be the estimators' unrounded minimiser N-hat c.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/early_end.h"
#include "engine/core/engine_run.h"
#include "engine/data/engine.h"
#include "engine/data/readri.h"
#include "engine/estimators/darroh_fit.h"
#include "engine/estimators/null_fit.h"
#include "engine/estimators/removl_fit.h"
#include "engine/likelihood/support_functions.h"
#include "engine/models/fit_model.h"
#include "tests/engine/estimators/stats_from_histories.h"
#include "tests/engine/models/model_data_from_store.h"
#include "tests/support/session_fixture.h"

namespace ortolan::testing {
namespace {

namespace fs = std::filesystem;

struct DataSet {
    std::string where;
    StoreHistories histories;
};

// Runs the deck's read tasks only (from its own folder, where its data files
// are) and keeps every data set read.
std::vector<DataSet> dataSetsOf(const fs::path& deck) {
    std::vector<DataSet> sets;
    const fs::path before = fs::current_path();
    fs::current_path(deck.parent_path());
    {
        std::string text;
        std::FILE* f = std::fopen(deck.filename().c_str(), "rb");
        for (int c; f != nullptr && (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
        if (f != nullptr) std::fclose(f);
        TestSessionOf<Engine> test(text);
        Engine& engine = test.session;
        int read = 0;
        const std::vector<TaskRoutine> tasks = {
            {"read captures", [&] {
                 READRI(engine);
                 ++read;
                 if (engine.captures.NANIM > 0) {
                     sets.push_back(
                         {deck.filename().string() + " read " + std::to_string(read), historiesOf(engine.captures)});
                 }
             }}};
        try {
            runMainLoop(engine, tasks);
        } catch (const EarlyEnd&) {
            // A deck that ends the run early (a bad record) keeps what it read.
        }
    }
    fs::current_path(before);
    return sets;
}

std::vector<DataSet> everyDataSet() {
    std::vector<DataSet> all;
    for (const char* folder : {ORTOLAN_DECKS, ORTOLAN_EXAMPLES}) {
        std::vector<fs::path> decks;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".inp") decks.push_back(entry.path());
        }
        std::sort(decks.begin(), decks.end());
        for (const fs::path& deck : decks) {
            for (DataSet& s : dataSetsOf(deck)) all.push_back(std::move(s));
        }
    }
    return all;
}

std::optional<float> continuousEstimate(const Estimate& e) {
    return std::visit(
        [](const auto& d) -> std::optional<float> {
            if constexpr (requires {
                              d.fit.nhatc;
                              d.fit.stop;
                          }) {
                if (d.fit.stop == LikelihoodFit::Stop::none) return d.fit.nhatc;
            }
            return std::nullopt;
        },
        e.details);
}

// The estimators minimise their support over a 32-bit N with LOCALM, which
// stops once the support changes by less than its tolerances; the support
// is flat at its minimum, so N-hat c can lie some way off the exact
// minimiser. On the deer mice of grid A (M0) it is 41.318146 where the
// minimiser is 41.320018 (found separately with SciPy's minimize_scalar on
// the same support, to 1e-14): 4.5e-5 relative, 4.2e-7 higher in support.
// Hence 1e-4 relative, and the model's N-hat must be at least as good a
// minimiser of the estimator's own support as N-hat c is.
constexpr double kRelative = 1e-4;

TEST(GoldenDecks, FullLikelihoodModelsGiveTheEstimatorsContinuousNhat) {
    const std::vector<DataSet> sets = everyDataSet();
    ASSERT_GE(sets.size(), 10u) << "the decks and examples hold more data sets than were read";
    int compared = 0, atAnimalsCaught = 0;
    for (const DataSet& set : sets) {
        const ModelData& data = set.histories.data;
        if (data.occasions < 2 || checkModelData(data)) continue;
        const Stats stats = statsFromHistories(set.histories.strings);
        struct Pair {
            const char* model;
            Estimate estimate;
            double (*support)(const Stats&, float);
        };
        const Control io;
        const Pair pairs[] = {{"M0", fitNull(stats, io.TOL1, io.TOL2, false), H000ML},
                              {"Mt", fitDarroch(stats, io.TOL1, io.TOL2, false), H001ML},
                              {"Mb", fitZippin(stats, io.TOL1, io.TOL2, false), H010ML}};
        for (const Pair& p : pairs) {
            SCOPED_TRACE(set.where + ", " + p.model);
            const ModelFit fit = fitModel(data, *namedModel(p.model));
            const std::optional<float> nhatc = continuousEstimate(p.estimate);
            if (fit.state == FitState::fitted && nhatc) {
                EXPECT_NEAR(*fit.nhat, *nhatc, kRelative * *nhatc);
                EXPECT_LE(p.support(stats, static_cast<float>(*fit.nhat)), p.support(stats, *nhatc) + 1e-9);
                ++compared;
                continue;
            }
            // Where the two differ, the model's maximum is on the boundary of
            // its parameter space, which the estimators do not look at: N at
            // M(t+1) (every animal caught, where N-hat c is M(t+1) too), or a
            // recapture probability at 0 when there are no recaptures (Zippin's
            // estimator uses the first captures alone), or the estimator has
            // no estimate either. (Zippin's failure criterion also refuses two
            // animals first caught on occasions 1 and 6 of 6, whose likelihood
            // is highest at N = 2: -3.4947 there, -3.4953 at 2.001, -4.19 at
            // 1e4, by hand from the removal likelihood.)
            ASSERT_EQ(fit.state, FitState::boundary) << (nhatc ? "N-hat c " + std::to_string(*nhatc) : "no N-hat c");
            const std::string note = fit.notes.back();
            if (note.find("N-hat at M(t+1)") != std::string::npos) {
                if (nhatc) {
                    EXPECT_NEAR(*nhatc, data.histories.size(), kRelative * *nhatc);
                }
                ++atAnimalsCaught;
            } else if (nhatc) {
                EXPECT_NE(note.find("recapture probability c at 0"), std::string::npos) << note;
            }
        }
    }
    EXPECT_GE(compared, 18);
    EXPECT_GE(atAnimalsCaught, 20);
}

// The end of the profile interval on one side of N-hat: where the support
// (minus ln L profiled over the probabilities in closed form) is 1.92 above
// its value at N-hat, by bisection between N-hat and `far`; `far` itself
// when the support does not get there.
double supportCrossing(double (*support)(const Stats&, float), const Stats& s, double nhat, double far) {
    const double level = support(s, static_cast<float>(nhat)) + 1.92;
    if (support(s, static_cast<float>(far)) < level) return far;
    double inside = nhat, outside = far;
    for (int k = 0; k < 60; ++k) {
        const double mid = (inside + outside) / 2.0;
        (support(s, static_cast<float>(mid)) < level ? inside : outside) = mid;
    }
    return (inside + outside) / 2.0;
}

TEST(GoldenDecks, ProfileIntervalsAgreeWithTheEstimatorsSupports) {
    // For M0, Mt and Mb the support functions of the estimators are minus
    // the profile log-likelihood of N (for Mb up to c, whose estimate does
    // not depend on N), so the profile interval's ends are where the support
    // is 1.92 above its minimum; the support takes N as a 32-bit real, good
    // to 4e-6 here, hence 1e-5 relative.
    int compared = 0;
    for (const DataSet& set : everyDataSet()) {
        const ModelData& data = set.histories.data;
        if (data.occasions < 2 || checkModelData(data)) continue;
        const Stats stats = statsFromHistories(set.histories.strings);
        const std::pair<const char*, double (*)(const Stats&, float)> models[] = {
            {"M0", H000ML}, {"Mt", H001ML}, {"Mb", H010ML}};
        for (const auto& [name, support] : models) {
            const ModelFit fit = fitModel(data, *namedModel(name));
            if (fit.state != FitState::fitted) continue;
            SCOPED_TRACE(set.where + ", " + name);
            const double M = static_cast<double>(data.histories.size());
            ASSERT_TRUE(fit.profile.lower && fit.profile.upper);
            EXPECT_NEAR(*fit.profile.lower, supportCrossing(support, stats, *fit.nhat, M), 1e-5 * M);
            EXPECT_NEAR(*fit.profile.upper, supportCrossing(support, stats, *fit.nhat, 10.0 * *fit.nhat),
                        1e-5 * *fit.profile.upper);
            ++compared;
        }
    }
    EXPECT_GE(compared, 18);
}

}  // namespace
}  // namespace ortolan::testing
