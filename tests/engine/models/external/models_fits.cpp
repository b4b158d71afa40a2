// Writes simulated capture data and the engine's fits of them, for the
// comparisons with VGAM (vgam_check.R) and with a direct maximisation in
// SciPy (mixtures_check.py):
//   models_fits conditional DIR   data_K.csv and fits.csv of the conditional models
//   models_fits mixtures DIR      data_K.csv and fits.csv of the full-likelihood models
// data_K.csv has the columns y1..yt, sex and weight, one row per animal;
// fits.csv has set, model, K, loglik, nhat, se, state (fitted, boundary,
// singular, notConverged), profile_lower and profile_upper (empty when
// there is none), every number with 17 significant digits.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/models/fit_model.h"
#include "engine/models/models_card.h"
#include "tests/support/simulated_captures.h"

namespace {

using namespace ortolan;
using namespace ortolan::testing;

// Turns a fit's state into the word that goes in the state column of fits.csv. The switch has no
// default, so the return after it is reached only by a value outside the four enumerators.
const char* stateName(FitState s) {
    switch (s) {
        case FitState::fitted: return "fitted";
        case FitState::boundary: return "boundary";
        case FitState::singular: return "singular";
        case FitState::notConverged: return "notConverged";
    }
    return "";
}

void writeData(const std::string& path, const ModelData& d) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    // Each capture column brings its own trailing comma, so three occasions give "y1,y2,y3," and
    // the covariate names complete the header. The rows below are built the same way and stay
    // aligned with it.
    for (int32_t j = 1; j <= d.occasions; ++j) std::fprintf(f, "y%d,", j);
    std::fprintf(f, "sex,weight\n");
    for (size_t i = 0; i < d.histories.size(); ++i) {
        for (uint8_t c : d.histories[i]) std::fprintf(f, "%d,", c);
        // The covariates are taken by position: the first must be sex and the second weight, each
        // with one value per history. Seventeen significant digits let a reader recover the exact
        // double, so both sides fit identical data.
        std::fprintf(f, "%.17g,%.17g\n", d.covariates[0].values[i], d.covariates[1].values[i]);
    }
    std::fclose(f);
}

// In each design the braced list has as many entries as the design has occasions, its third field.
std::vector<SimulationDesign> conditionalDesigns() {
    return {
        {"behaviour", 220, 5, -0.9, {0.0, 0.3, -0.4, 0.2, 0.5}, -0.6, 0.5, -0.08, 0.0, 0.0, 11},
        {"time", 160, 7, -1.2, {0.0, 0.6, 0.2, -0.5, 0.4, 0.8, -0.2}, 0.4, -0.4, 0.12, 0.0, 0.0, 23},
        {"four occasions", 300, 4, -0.5, {0.0, 0.2, -0.3, 0.1}, 0.3, 0.7, 0.05, 0.0, 0.0, 37},
    };
}

// An empty list stands where a design has no values by occasion. The last design repeats the one
// in fit_states_test.cpp, where Mh2 must come out singular or at a boundary with the
// log-likelihood of M0, so its rows here can lack an N-hat.
std::vector<SimulationDesign> mixtureDesigns() {
    return {
        {"two classes", 250, 6, -1.6, {}, 0.0, 0.0, 0.0, 0.35, 2.2, 5},
        {"two classes, time", 200, 5, -1.3, {0.0, 0.5, -0.3, 0.2, 0.6}, 0.0, 0.0, 0.0, 0.3, 1.8, 17},
        {"two classes, behaviour", 180, 7, -1.1, {}, -0.7, 0.0, 0.0, 0.4, 1.5, 29},
        {"one class", 120, 5, -0.6, {}, 0.0, 0.0, 0.0, 0.0, 0.0, 41},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: models_fits conditional|mixtures DIR\n");
        return 2;
    }
    const std::string which = argv[1], dir = argv[2];
    const bool conditional = which == "conditional";
    const std::vector<SimulationDesign> designs = conditional ? conditionalDesigns() : mixtureDesigns();
    const std::vector<std::string> names = conditional
                                               ? std::vector<std::string>{"M0c",
                                                                          "Mtc",
                                                                          "Mbc",
                                                                          "Mtbc",
                                                                          "p(sex+weight)",
                                                                          "p(t+sex)",
                                                                          "p(b+sex+weight)",
                                                                          "p(t+b+sex)"}
                                               : std::vector<std::string>{"M0", "Mt", "Mb", "Mh2", "Mth2", "Mbh2"};
    // Opening for writing does not create folders, so DIR must already exist; otherwise the run
    // ends here before any data set is simulated.
    std::FILE* fits = std::fopen((dir + "/fits.csv").c_str(), "w");
    if (fits == nullptr) {
        std::perror(dir.c_str());
        return 2;
    }
    std::fprintf(fits, "set,model,K,loglik,nhat,se,state,profile_lower,profile_upper\n");
    for (size_t k = 0; k < designs.size(); ++k) {
        const ModelData data = simulateCaptures(designs[k]);
        // A returned text is the reason the data set cannot be used. The run then stops with
        // status 2, leaving the files of earlier sets in place.
        if (const auto bad = checkModelData(data)) {
            std::fprintf(stderr, "%s\n", bad->c_str());
            return 2;
        }
        writeData(dir + "/data_" + std::to_string(k + 1) + ".csv", data);
        const ResolvedModels models = resolveModels({names}, data);
        for (const ModelDefinition& definition : models.models) {
            const ModelFit fit = fitModel(data, definition);
            // An absent limit becomes an empty field, not a number. The longest "%.17g" text, such
            // as -1.2345678901234567e-300, has 24 characters, so 32 hold it with its terminator.
            const auto number = [](const std::optional<double>& v) {
                char text[32] = "";
                if (v) std::snprintf(text, sizeof text, "%.17g", *v);
                return std::string(text);
            };
            // The set is written as k + 1, matching the K of data_K.csv; design names contain
            // commas and would split the row. A missing log-likelihood, N-hat or SE is written as
            // 0, unlike the empty profile limits, so state must be read before those numbers.
            std::fprintf(fits, "%zu,%s,%d,%.17g,%.17g,%.17g,%s,%s,%s\n", k + 1, definition.name.c_str(), fit.parameters,
                         fit.logLikelihood.value_or(0.0), fit.nhat.value_or(0.0), fit.se.value_or(0.0),
                         stateName(fit.state), number(fit.profile.lower).c_str(), number(fit.profile.upper).c_str());
        }
    }
    std::fclose(fits);
    return 0;
}
