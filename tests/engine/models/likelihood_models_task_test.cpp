// Task likelihood models: the data it builds from the capture store, the
// numbers it gives (those of the library on the same data, read here from
// the CSV without the engine's readers), the cards it refuses and the stop
// request it looks at before each model.

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/early_end.h"
#include "engine/core/engine_run.h"
#include "engine/data/engine.h"
#include "engine/data/readri.h"
#include "engine/models/data_from_store.h"
#include "engine/models/likelihood_models_task.h"
#include "engine/models/model_table.h"
#include "engine/models/models_card.h"
#include "tests/support/capture_reading.h"

namespace ortolan::testing {
namespace {

namespace fs = std::filesystem;

// A capture store of four animals on three occasions with one covariate.
CaptureStore smallStore() {
    CaptureStore s;
    s.NOCC = 3;
    s.NANIM = 4;
    const int caught[4][3] = {{1, 0, 1}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (int k = 1; k <= 4; ++k) {
        for (int j = 1; j <= 3; ++j) s.XCAP((k - 1) * 3 + j) = caught[k - 1][j - 1] != 0 ? 2.5f : 0.0f;
    }
    s.CAPRD = true;
    s.covariateNames = {"weight"};
    s.covariateValues = {10.0, 11.0, 12.0, 13.0};
    return s;
}

TEST(ModelDataFromStore, TheOccasionsInTheirOrderAndOnlyTheAnimalsCaughtOnThem) {
    const CaptureStore store = smallStore();
    OccasionList list;
    list.NSEL = 2;
    list.OCCLST(1) = 3;
    list.OCCLST(2) = 1;
    const ModelData d = modelDataFromStore(store, list);
    EXPECT_EQ(d.occasions, 2);
    // Animal 2 was caught on occasion 2 only: no animal of this analysis.
    const std::vector<std::vector<uint8_t>> histories = {{1, 1}, {1, 0}, {1, 1}};
    EXPECT_EQ(d.histories, histories);
    ASSERT_EQ(d.covariates.size(), 1u);
    EXPECT_EQ(d.covariates[0].name, "weight");
    EXPECT_EQ(d.covariates[0].values, (std::vector<double>{10.0, 12.0, 13.0}));
    EXPECT_FALSE(checkModelData(d));

    list.setAll(3);
    const ModelData all = modelDataFromStore(store, list);
    EXPECT_EQ(all.histories.size(), 4u);
    EXPECT_EQ(all.histories[1], (std::vector<uint8_t>{0, 1, 0}));
}

// Runs a deck through the main loop with the two tasks it needs, from the
// folder of the whole-deck tests (where models.csv lies), and keeps each
// likelihood-models result.
struct DeckRun {
    std::vector<std::optional<LikelihoodModels>> results;
    std::vector<std::string> listing;
    std::vector<std::string> resultLines;
};

DeckRun runDeckText(const std::string& deck, bool stopFirst = false) {
    DeckRun run;
    const fs::path before = fs::current_path();
    fs::current_path(ORTOLAN_DECKS);
    {
        TestEngine test(deck);
        Engine& e = test.session;
        const std::vector<TaskRoutine> tasks = {
            {"read captures", [&] { READRI(e); }},
            {"likelihood models",
             [&] {
                 if (stopFirst) e.stop.request(SIGTERM);
                 run.results.push_back(likelihoodModelsTask(e));
             }},
        };
        try {
            runMainLoop(e, tasks);
        } catch (const Stopped&) {
            run.results.push_back(std::nullopt);
        }
        run.resultLines = test.resultLines();
        run.listing = test.listingLines();
    }
    fs::current_path(before);
    return run;
}

// models.csv read without the engine: each animal's history on `occasions`
// (from 1) and its weight and sex, animals caught on none left out.
ModelData csvData(const std::vector<int>& occasions) {
    std::ifstream in(fs::path(ORTOLAN_DECKS) / "models.csv");
    std::string line;
    std::getline(in, line);  // id,night 1..night 6,weight,male
    ModelData d;
    d.occasions = static_cast<int32_t>(occasions.size());
    d.covariates = {{"weight", {}}, {"male", {}}};
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
        std::vector<uint8_t> h;
        for (int j : occasions) h.push_back(cells[static_cast<size_t>(j)] == "1" ? 1 : 0);
        if (std::find(h.begin(), h.end(), 1) == h.end()) continue;
        d.histories.push_back(h);
        d.covariates[0].values.push_back(std::stod(cells[7]));
        d.covariates[1].values.push_back(std::stod(cells[8]));
    }
    return d;
}

TEST(LikelihoodModelsTask, GivesTheLibrarysNumbersOnTheOccasionsOfTheCard) {
    const DeckRun run = runDeckText(
        "task read captures csv file='models.csv' covariates=weight,male\n"
        "task likelihood models m0 mt mbc p(b+weight) occasions=1-4\n");
    ASSERT_EQ(run.results.size(), 1u);
    ASSERT_TRUE(run.results[0]);
    const LikelihoodModels& task = *run.results[0];
    EXPECT_EQ(task.occasions, (std::vector<int32_t>{1, 2, 3, 4}));

    const ModelData data = csvData({1, 2, 3, 4});
    ModelsRequest request;
    request.names = {"m0", "mt", "mbc", "p(b+weight)"};
    const ModelTable expected = fitModelTable(data, resolveModels(request, data).models);
    EXPECT_EQ(task.table.animals, static_cast<int32_t>(data.histories.size()));
    EXPECT_LT(task.table.animals, 114);  // some animals were caught on nights 5 and 6 only
    ASSERT_EQ(task.table.models.size(), expected.models.size());
    for (size_t k = 0; k < expected.models.size(); ++k) {
        const ModelFit& got = task.table.models[k];
        const ModelFit& want = expected.models[k];
        SCOPED_TRACE(want.definition.name);
        EXPECT_EQ(got.definition.name, want.definition.name);
        EXPECT_EQ(got.state, FitState::fitted);
        EXPECT_EQ(got.logLikelihood, want.logLikelihood);
        EXPECT_EQ(got.aicc, want.aicc);
        EXPECT_EQ(got.weight, want.weight);
        EXPECT_EQ(got.nhat, want.nhat);
        EXPECT_EQ(got.se, want.se);
        EXPECT_EQ(got.profile.upper, want.profile.upper);
    }
    EXPECT_EQ(task.table.full.nhat, expected.full.nhat);
    EXPECT_EQ(task.table.conditional.se, expected.conditional.se);
    // The table went to the result stream, on a page of its own.
    ASSERT_FALSE(run.resultLines.empty());
    EXPECT_NE(std::find(run.resultLines.begin(), run.resultLines.end(),
                        " Number of animals captured, M(t+1), was " +
                            std::string(5 - std::to_string(task.table.animals).size(), ' ') +
                            std::to_string(task.table.animals)),
              run.resultLines.end());
}

// In-line CSV records of four animals on four nights; nobody was caught on
// nights 3 and 4.
constexpr const char* SMALL_DATA =
    "task read captures csv covariates=weight\n"
    "read input\n"
    "id,n1,n2,n3,n4,weight\n"
    "a,1,1,0,0,10\n"
    "b,1,0,0,0,11\n"
    "c,0,1,0,0,12\n"
    "d,1,1,0,0,13\n";

TEST(LikelihoodModelsTask, RefusedCardsSayWhyAndTheRunGoesOn) {
    struct Case {
        std::string deck;
        std::string line;  // the listing line that says why
    };
    const std::string data = SMALL_DATA;
    const std::string detail = "                 ";
    const Case cases[] = {
        {"task likelihood models m0\n", " ***  ERROR  *** No captures have been read with task read captures."},
        {data + "task likelihood models m0 mh3\n", detail + "Unknown model 'mh3' on the likelihood models card."},
        {data + "task likelihood models p(b+height)\n", detail + "Unknown covariate 'height' in p(b+height)."},
        {data + "task likelihood models m0 occasions=2\n",
         detail + "The likelihood models need 2 to 18 occasions, not 1."},
        {data + "task likelihood models m0 occasions=3-4\n", detail + "No animal was caught on the occasions chosen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deck);
        // A good card after the refused one still runs.
        const DeckRun run = runDeckText(c.deck + (c.deck.find("read input") == std::string::npos ? data : "") +
                                        "task likelihood models m0 occasions=1-2\n");
        ASSERT_EQ(run.results.size(), 2u);
        EXPECT_FALSE(run.results[0]);
        EXPECT_TRUE(run.results[1]);
        EXPECT_TRUE(contains(run.listing, c.line + "\n")) << joined(run.listing);
        if (c.line.starts_with(detail)) {
            EXPECT_TRUE(contains(run.listing,
                                 " ***  ERROR  *** Parameters on above card incorrectly specified.\n" + c.line + "\n"));
        }
    }
}

TEST(LikelihoodModelsTask, AStopRequestEndsTheTableBeforeTheNextModel) {
    // The library calls the task's check before each model, and what the
    // check throws ends the table there.
    const ModelData data = csvData({1, 2, 3});
    const std::vector<ModelDefinition> models = {*namedModel("m0"), *namedModel("mt"), *namedModel("mb")};
    int calls = 0;
    fitModelTable(data, models, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
    calls = 0;
    const auto stopAtTheSecond = [&] {
        if (++calls == 2) throw Stopped(SIGTERM);
    };
    EXPECT_THROW(fitModelTable(data, models, stopAtTheSecond), Stopped);
    EXPECT_EQ(calls, 2);

    // The task's check is the run's stop request: nothing is written.
    const DeckRun run = runDeckText(std::string(SMALL_DATA) + "task likelihood models m0 mt\n", true);
    ASSERT_EQ(run.results.size(), 1u);
    EXPECT_FALSE(run.results[0]);
    EXPECT_EQ(std::find(run.resultLines.begin(), run.resultLines.end(),
                        " Likelihood models ranked by AICc, with N averaged over the models."),
              run.resultLines.end());
}

}  // namespace
}  // namespace ortolan::testing
