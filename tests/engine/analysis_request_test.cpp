// A request run in memory against the deck of the same data and cards, the
// engine's checks of a request, and the cards it writes for one.

#include "engine/analysis_request.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/estimators/popest.h"
#include "engine/hypothesis/model_selection.h"
#include "engine/run_in_memory.h"

namespace ortolan {
namespace {

const std::vector<std::string> HISTORIES = {"11010", "01101", "10001", "00110", "10100", "11100", "00011", "01010"};
const std::vector<double> FREQ = {4, 3, 5, 2, 3, 2, 4, 3};

CaptureRows rowsOf(const std::vector<std::string>& histories, std::vector<double> freq = {}) {
    CaptureRows rows;
    rows.occasions = static_cast<int32_t>(histories.front().size());
    for (const std::string& h : histories) {
        for (char c : h) rows.caught.push_back(c == '1' ? 1.0 : 0.0);
    }
    rows.freq = std::move(freq);
    return rows;
}

// The same data as in-line records of the histories layout, each record
// named as the rows are numbered.
std::string deckOf(const std::string& tasks) {
    std::string deck = "task read captures histories occasions=5\nread input\n";
    for (size_t k = 0; k < HISTORIES.size(); ++k) {
        deck +=
            "r" + std::to_string(k + 1) + " " + HISTORIES[k] + " " + std::to_string(static_cast<int>(FREQ[k])) + ";\n";
    }
    return deck + tasks;
}

const PopulationEstimates& estimatesOf(const RunInMemory& run) {
    for (size_t k = 0; k < run.tasks.size(); ++k) {
        if (run.tasks[k].task == "population estimate") return std::get<PopulationEstimates>(run.results.at(k));
    }
    throw std::logic_error("no population estimate");
}

TEST(AnalysisRequest, GivesWhatTheDeckOfTheSameDataGives) {
    AnalysisRequest request;
    request.captures = rowsOf(HISTORIES, FREQ);
    request.tasks = {EstimateTask{{"null", "DARR", "appr", "mh-c"}, {1, 2, 3, 5}}, ClosureTask{}};
    const RunInMemory asked = runInMemory(request);
    DeckInMemory deck;
    deck.text = deckOf(
        "task model selection occasions=1-3,5\ntask population estimate occasions=1-3,5 null darr appr mh-c\n"
        "task closure test\n");
    const RunInMemory fromDeck = runInMemory(deck);
    ASSERT_FALSE(asked.failure) << *asked.failure;
    ASSERT_FALSE(fromDeck.failure) << *fromDeck.failure;

    const PopulationEstimates &a = estimatesOf(asked), &b = estimatesOf(fromDeck);
    ASSERT_GE(a.estimates.size(), 3u);  // and appr's, when model selection chose another
    ASSERT_EQ(a.estimates.size(), b.estimates.size());
    for (size_t k = 0; k < a.estimates.size(); ++k) {
        EXPECT_EQ(a.estimates[k].code, b.estimates[k].code);
        EXPECT_EQ(a.estimates[k].nhat, b.estimates[k].nhat);
        EXPECT_EQ(a.estimates[k].se, b.estimates[k].se);
    }
    // The task entries of the two documents are the same, cards and all.
    ASSERT_EQ(asked.document["tasks"].size(), fromDeck.document["tasks"].size());
    for (size_t k = 1; k < asked.document["tasks"].size(); ++k) {
        EXPECT_EQ(asked.document["tasks"][k], fromDeck.document["tasks"][k]) << k;
    }
    EXPECT_EQ(asked.document["tasks"][0]["animals"], fromDeck.document["tasks"][0]["animals"]);
    EXPECT_EQ(asked.document["tasks"][0]["card"], "task read captures histories occasions=5");
}

// The engine checks what the caller gives, and says what is wrong.
TEST(AnalysisRequest, RefusesWhatItCannotRun) {
    struct Case {
        AnalysisTask task;
        std::string reason;
    };
    const Case cases[] = {
        {EstimateTask{{"nul"}, {}}, "unknown estimator code \"nul\"; the codes are \"null\", \"jack\", \"zipp\""},
        {EstimateTask{{}, {}}, "no estimator code is given"},
        {EstimateTask{{"null"}, {1, 7}}, "occasion 7 is not between 1 and 5, the number of occasions"},
        {SelectionTask{{2, 2, 3}}, "occasion 2 is listed more than once"},
        {ClosureTask{{0, 1}}, "occasion 0 is not between 1 and 5"},
        {ClosureTask{{3}}, "at least 2 occasions must be listed"},
    };
    for (const Case& c : cases) {
        AnalysisRequest request;
        request.captures = rowsOf(HISTORIES, FREQ);
        request.tasks = {c.task};
        try {
            runInMemory(request);
            ADD_FAILURE() << "not refused: " << c.reason;
        } catch (const RequestRefused& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.reason), std::string::npos) << refused.what();
        }
    }
}

// Rows that cannot be read end the run as a bad record of a file does,
// naming the row and the column.
TEST(AnalysisRequest, RowsThatCannotBeReadAreNamed) {
    struct Case {
        CaptureRows rows;
        std::string reason;
    };
    CaptureRows two = rowsOf({"11010", "01101"});
    two.caught[8] = 2.0;  // row 2, occasion 4
    CaptureRows nan = rowsOf({"11010", "01101"}, {1.0, 2.5});
    CaptureRows covariate = rowsOf({"11010", "01101"});
    covariate.covariates = {{"weight", {12.5, std::nan("")}}};
    CaptureRows wide = rowsOf({std::string(19, '1')});
    const Case cases[] = {
        {two, "record 2 of the capture histories given, column 4 (occasion 4): the occasion holds 2; only 0 or 1"},
        {nan, "record 2 of the capture histories given, column 6 (freq): the frequency 2.5 is not a whole number"},
        {covariate, "column 7 (weight): the covariate holds NA, not a number"},
        {wide, "record 1 of the capture histories given, column 1: the first record gives 19 occasions"},
    };
    for (const Case& c : cases) {
        AnalysisRequest request;
        request.captures = c.rows;
        request.tasks = {ClosureTask{}};
        const RunInMemory run = runInMemory(request, false);
        ASSERT_TRUE(run.failure.has_value()) << c.reason;
        EXPECT_NE(run.failure->find(c.reason), std::string::npos) << *run.failure;
    }
}

// Words that do not fit a line go on continuation lines; the occasion list
// stays on the first.
TEST(AnalysisRequest, CardsAreWrittenWithinEightyColumns) {
    AnalysisRequest request;
    request.captures = rowsOf(HISTORIES, FREQ);
    request.tasks = {
        ModelsTask{{"M0", "Mt", "Mb", "Mh2", "Mth2", "Mbh2", "M0c", "Mtc", "Mbc", "Mtbc", "p(t+b)"}, {1, 2, 3, 4, 5}}};
    const std::string cards = taskCardsOf(request);
    EXPECT_EQ(cards,
              "task read captures histories occasions=5\n"
              "task likelihood models occasions=1-5 M0 Mt Mb Mh2 Mth2 Mbh2 M0c Mtc Mbc Mtbc &\n"
              "p(t+b)\n");
    request.tasks = {ModelsTask{std::vector<std::string>(60, "Mth2"), {}}};
    EXPECT_THROW(taskCardsOf(request), RequestRefused);
}

}  // namespace
}  // namespace ortolan
