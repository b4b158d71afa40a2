// The likelihood-model table on 444 animals and 18 occasions with two
// covariates (simulated from a fixed seed), beside VGAM's fits of the same
// conditional models (M0c, Mtc, Mbc, Mtbc, p(sex+weight), p(b+sex+weight))
// when R and VGAM are installed: each round fits them once in the engine
// and once in R (bench/models_vgam.R, timed inside R, so R's start and the
// loading of VGAM are left out), taking turns. The goal is at least 20
// times VGAM's speed. The whole default table (the six full-likelihood
// models, their profile intervals and the mixtures' 18 starts included) is
// timed as well.
//
//   models_bench [ROUNDS]    (default 5)

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/side_by_side.h"
#include "engine/models/model_table.h"
#include "engine/models/models_card.h"
#include "tests/support/simulated_captures.h"

namespace {

using namespace ortolan;
using namespace ortolan::bench;

// 444 animals caught on 18 occasions: the first 444 caught of a simulated
// population with occasion and behavioural effects, sex and weight.
ModelData benchData() {
    std::vector<double> tau(18);
    for (int j = 0; j < 18; ++j) tau[j] = 0.3 * ((j * 7) % 5 - 2) / 2.0;
    testing::SimulationDesign design{"bench", 700, 18, -2.3, tau, -0.4, 0.4, 0.05, 0.0, 0.0, 20270104};
    ModelData d = testing::simulateCaptures(design);
    d.histories.resize(444);
    for (IndividualCovariate& c : d.covariates) c.values.resize(444);
    return d;
}

void writeCsv(const std::string& path, const ModelData& d) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    for (int j = 1; j <= d.occasions; ++j) std::fprintf(f, "y%d,", j);
    std::fprintf(f, "sex,weight\n");
    for (size_t i = 0; i < d.histories.size(); ++i) {
        for (uint8_t c : d.histories[i]) std::fprintf(f, "%d,", c);
        std::fprintf(f, "%.17g,%.17g\n", d.covariates[0].values[i], d.covariates[1].values[i]);
    }
    std::fclose(f);
}

// One timed run of the R script: its seconds, or a negative number when R
// or VGAM cannot run it. The N-hats it prints are kept in `nhats`.
double vgamSeconds(const std::string& csv, std::vector<std::string>& nhats) {
    const std::string command = "Rscript '" ORTOLAN_BENCH_DIR "/models_vgam.R' '" + csv + "' 2>/dev/null";
    std::FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return -1.0;
    double seconds = -1.0;
    char line[256];
    nhats.clear();
    while (std::fgets(line, sizeof line, p) != nullptr) {
        if (std::sscanf(line, "seconds %lf", &seconds) == 1) continue;
        nhats.emplace_back(line);
    }
    return pclose(p) == 0 ? seconds : -1.0;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const ModelData data = benchData();
    if (const auto bad = checkModelData(data)) {
        std::fprintf(stderr, "%s\n", bad->c_str());
        return 1;
    }
    const std::vector<std::string> names = {"M0c", "Mtc", "Mbc", "Mtbc", "p(sex+weight)", "p(b+sex+weight)"};
    const std::vector<ModelDefinition> conditional = resolveModels({names}, data).models;
    const std::vector<ModelDefinition> table = resolveModels({}, data).models;

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ortolan_models_bench";
    std::filesystem::create_directories(dir);
    const std::string csv = (dir / "captures.csv").string();
    writeCsv(csv, data);

    std::printf("Likelihood models: %zu animals, %d occasions, covariates sex and weight\n\n", data.histories.size(),
                data.occasions);
    ModelTable last;
    std::vector<double> engine, vgam;
    std::vector<std::string> nhats;
    for (int r = 0; r < rounds; ++r) {
        engine.push_back(secondsOf([&] { last = fitModelTable(data, conditional); }));
        const double s = vgamSeconds(csv, nhats);
        if (s >= 0.0) vgam.push_back(s);
    }
    const Spread se = spreadOf(engine);
    std::printf("The six conditional models (%d rounds, wall-clock time)\n", rounds);
    printSpread("engine", se);
    if (vgam.size() == engine.size()) {
        const Spread sv = spreadOf(vgam);
        printSpread("VGAM (vglm)", sv);
        std::printf("  ratio VGAM / engine %.1f (goal at least 20)\n", sv.median / se.median);
        std::printf("  N-hat, engine and VGAM:\n");
        for (size_t k = 0; k < last.models.size() && k < nhats.size(); ++k) {
            std::printf("    %-16s %12.4f   VGAM %s", last.models[k].definition.name.c_str(),
                        last.models[k].nhat.value_or(0.0), nhats[k].c_str() + nhats[k].rfind(' ') + 1);
        }
    } else {
        std::printf("  VGAM: not run (R with VGAM, Debian r-cran-vgam, is not installed)\n");
    }
    std::printf("\n");

    std::vector<double> whole;
    for (int r = 0; r < rounds; ++r) whole.push_back(secondsOf([&] { last = fitModelTable(data, table); }));
    std::printf("The default table, %zu models (%d rounds, wall-clock time)\n", table.size(), rounds);
    printSpread("engine", spreadOf(whole));
    for (const ModelFit& m : last.models) {
        std::printf("    %-16s K %2d  N-hat %10s  %s\n", m.definition.name.c_str(), m.parameters,
                    m.nhat ? std::to_string(*m.nhat).c_str() : "-", m.notes.empty() ? "" : m.notes.front().c_str());
    }
    std::filesystem::remove_all(dir);
    return 0;
}
