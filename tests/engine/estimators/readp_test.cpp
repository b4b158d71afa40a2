/*
 * Feeds small card decks to the engine and checks what the population reader puts in the
 * statistics record, the listing and the results. Each test builds its own session from a deck,
 * runs it through readPopulation, then looks at the session's state or printed lines. The early
 * tests check the filled record and the refusals. The last test runs each tabled estimator twice,
 * directly on computed statistics and through cards, and compares the printed results.
 */
#include "engine/estimators/readp.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/gettsk.h"
#include "engine/core/strprt.h"
#include "engine/data/engine.h"
#include "engine/estimators/estimator_table.h"
#include "stats_from_histories.h"
#include "support/session_fixture.h"

namespace ortolan {
namespace {

using TestEngine = testing::TestSessionOf<Engine>;

// Runs "task read population" with the given cards; returns the engine's
// listing and results through the test session.
void readPopulation(TestEngine& t) {
    // The three calls work on one session, so each goes on from the cards and state the one before
    // it left; their order matters.
    GETTSK(t.session);
    STRPRT(t.session);
    READP(t.session);
}

// Every line, the last included, ends in a newline, so a search text holding "\n" can match across
// neighbouring lines or pin a match to the start of a line.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// The lines that carry an estimator's results: the estimate, its standard
// error and the intervals.
std::vector<std::string> resultsOf(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        // The first letter is left off so that the text matches with a capital or a small p.
        if (l.find("opulation estimate is") != std::string::npos ||
            l.find("confidence interval") != std::string::npos ||
            l.find("Profile likelihood interval") != std::string::npos) {
            out.push_back(l);
        }
    }
    return out;
}

TEST(ReadPopulation, FillsTheStatisticsOfEachReader) {
    {
        // The card gives t, n. and M(t+1); the recaptures follow as M. = 100 - 60 = 40.
        TestEngine t("task read population null\n5 100 60\n");
        readPopulation(t);
        const Stats& s = t.session.stats;
        EXPECT_EQ(s.ITT, 5);
        EXPECT_EQ(s.NDOT, 100.0f);
        EXPECT_EQ(s.RMT1, 60.0f);
        EXPECT_EQ(s.BIGM(6), 60);
        EXPECT_EQ(s.MDOT, 40.0f);
    }
    {
        // n. = 20 + 2*10 + 3*5 + 4*2 = 63, M(t+1) = 20 + 10 + 5 + 2 = 37.
        TestEngine t("task read population jack\n4\n20 10 5 2\n");
        readPopulation(t);
        EXPECT_EQ(t.session.stats.NDOT, 63.0f);
        EXPECT_EQ(t.session.stats.RMT1, 37.0f);
        EXPECT_EQ(t.session.stats.MDOT, 26.0f);
    }
    {
        // The cards give new animals u(j), so M(j) is their running sum from 0. Nobody is
        // recaptured: all 100 animals are caught once and n. equals M(t+1). SUMM stops at M(t): 0
        // + 50 + 80 = 130, without the final 100.
        TestEngine t("task read population zippin\n3\n50 30 20\n");
        readPopulation(t);
        const Stats& s = t.session.stats;
        EXPECT_EQ(s.BIGM(1), 0);
        EXPECT_EQ(s.BIGM(2), 50);
        EXPECT_EQ(s.BIGM(3), 80);
        EXPECT_EQ(s.BIGM(4), 100);
        EXPECT_EQ(s.NDOT, 100.0f);
        EXPECT_EQ(s.MDOT, 0.0f);
        EXPECT_EQ(s.SUMM, 130.0f);
        EXPECT_EQ(s.FK(1), 100);
    }
    {
        // The second card splits the animals caught once by occasion, so its counts add up to the
        // first frequency: 4 + 3 + 3 = 10.
        TestEngine t("task read population mh-chao\n3\n10 5 1\n4 3 3\n");
        readPopulation(t);
        EXPECT_EQ(t.session.stats.ZJ(1), 4);
        EXPECT_EQ(t.session.stats.ZJ(3), 3);
    }
}

TEST(ReadPopulation, OnlyTheFirstCodeIsServedAndTheLabelIsTheQuotedText) {
    // The label holds blanks, a comma and digits, so only the quotes can mark where it ends and
    // the counts 5 100 60 begin.
    TestEngine t("task read population all\n'Grid B, 1990' 5 100 60\n");
    readPopulation(t);
    const auto results = t.resultLines();
    EXPECT_NE(joined(results).find("See model M(o)"), std::string::npos);
    EXPECT_NE(joined(results).find("\n Grid B, 1990"), std::string::npos);
    EXPECT_EQ(joined(results).find("jackknife"), std::string::npos);
}

TEST(ReadPopulation, CountsThatDoNotFitGiveMessage4) {
    // Three occasions need three n(j), but the card has two. The counts already read stay in the
    // record and the absent one stays 0.
    TestEngine t("task read population darroch\n3 40\n20 15\n");
    readPopulation(t);
    EXPECT_EQ(t.session.stats.NJ(2), 15);
    EXPECT_EQ(t.session.stats.NJ(3), 0);
    EXPECT_NE(joined(t.listingLines())
                  .find(" ***  ERROR  *** Parameters on above card incorrectly specified.\n"
                        "                  Scanning for a new task card.\n"),
              std::string::npos);
}

TEST(ReadPopulation, RefusesWhatTheRecordCannotHold) {
    struct Case {
        std::string deck;
        std::string message;
        bool ran;
    };
    // The last two decks straddle the jackknife's limit: 31 is accepted and 32 refused. The empty
    // message for 31 means that its listing is not checked, only that results were printed.
    const Case cases[] = {
        {"task read population mth-chao\n4\n", " Cannot specify MSS for Model M(th).", false},
        {"task read population darr\n19 40\n", " ***  ERROR  *** Program dimensions exceeded.  see users manual.",
         false},
        {"task read population null\n0 10 5\n", " ***  ERROR  *** Parameters on above card incorrectly specified.",
         false},
        {"task read population jack\n31\n20 10 5 2\n", "", true},
        {"task read population jack\n32\n20 10 5 2\n", " ***  ERROR  *** Program dimensions exceeded.", false},
    };
    for (const auto& c : cases) {
        TestEngine t(c.deck);
        readPopulation(t);
        if (!c.message.empty()) {
            EXPECT_NE(joined(t.listingLines()).find(c.message), std::string::npos) << c.deck;
        }
        // A refused deck must leave no result lines at all, not even a heading.
        EXPECT_EQ(!t.resultLines().empty(), c.ran) << c.deck;
    }
}

TEST(ReadPopulation, ATaskCardWhereAStatisticsCardBelongsIsLeftForTheMainLoop) {
    TestEngine t("task read population jack\n4\ntask closure test\n");
    readPopulation(t);
    EXPECT_FALSE(t.session.io.NEWCRD);
    // Columns count from 1 with both ends included, and the expected text is 17 characters long.
    EXPECT_EQ(std::string(t.session.CARD.columns(1, 17)), "task closure test");
    EXPECT_NE(joined(t.listingLines()).find("Parameters on above card incorrectly specified."), std::string::npos);
}

// Letters, huge and negative counts, too many numbers and missing cards:
// each is reported and the reader finishes.
TEST(ReadPopulation, GarbageOnStatisticsCardsIsReported) {
    // 99999999999 is beyond a 32-bit integer, and that last card also has four counts for three
    // occasions. The third deck ends right after its task card.
    const std::vector<std::string> decks = {
        "task read population null\nabc\n",
        "task read population zipp\n3\n-5 1e30 x\n",
        "task read population remo\n",
        "task read population mt-c\n3\n99999999999 -4 2 7\n",
    };
    for (const auto& deck : decks) {
        TestEngine t(deck);
        readPopulation(t);
        EXPECT_NE(joined(t.listingLines()).find("Parameters on above card incorrectly specified."), std::string::npos)
            << deck;
    }
}

// Summary counts read from cards give the same estimates as the capture
// histories they summarise: each estimator runs once on the statistics of
// the histories and once on its reader's cards.
TEST(ReadPopulation, CardsGiveTheSameEstimatesAsTheHistories) {
    const std::vector<std::string> histories = {
        "11010", "10100", "01100", "10011", "00110", "11111", "00001", "01000", "10000",
        "00100", "11000", "00011", "01010", "10001", "00010", "01001", "11100", "00101",
    };
    // Removal data: every animal is caught once only.
    const std::vector<std::string> removals = {"10000", "10000", "10000", "10000", "10000", "10000", "01000", "01000",
                                               "01000", "01000", "00100", "00100", "00100", "00010", "00010", "00001"};
    const Stats h = testing::statsFromHistories(histories);
    // Cards of u(j) cannot express recaptures, so the estimators that read them need data without
    // any. Here u = (6, 4, 3, 2, 1), whose failure criterion 4*6 + 2*4 - 2*2 - 4*1 = 24 is
    // positive, so Zippin's estimator does not stop early.
    const Stats r = testing::statsFromHistories(removals);
    // The parameter is generic because both the record's 1-based arrays and the lambdas giving
    // u(j) are passed in.
    const auto list = [](const auto& values, int n) {
        std::string out;
        for (int k = 1; k <= n; ++k) out += " " + std::to_string(values(k));
        return out;
    };
    const std::string t = "5";
    struct Case {
        int code;
        std::string cards;
        const Stats& stats;
    };
    // With t = 5, M(t+1) is BIGM(6). NDOT is cast because std::to_string would write a float with
    // six decimals. Code 6 has no entry, as its reader refuses cards.
    const Case cases[] = {
        {1, "5 " + std::to_string(static_cast<int>(h.NDOT)) + " " + std::to_string(h.BIGM(6)), h},
        {2, t + "\n" + list(h.FK, 5), h},
        {3, t + "\n" + list([&](int j) { return r.u(j); }, 5), r},
        {4, t + "\n" + list([&](int j) { return r.u(j); }, 5), r},
        {5, "5 " + std::to_string(h.BIGM(6)) + "\n" + list(h.NJ, 5), h},
        {7, t + "\n" + list(h.NJ, 5) + "\n" + list(h.BIGM, 6), h},
        // (The M(t) cards of Chao's estimator carry no z(j), so they cannot
        // reproduce its bias correction from histories; it is left out.)
        {9, t + "\n" + list(h.FK, 5) + "\n" + list(h.ZJ, 5), h},
        {10, t + "\n" + list([&](int j) { return r.u(j); }, 5), r},
    };
    // Indexed by estimator code, which starts at 1, so the first entry only fills place 0.
    constexpr const char* CODES[] = {"",     "null", "jack", "zipp", "remo", "darr",
                                     "mth-", "mtb-", "mt-c", "mh-c", "mbh-"};
    for (const auto& c : cases) {
        const EstimatorRoutine routine = partsOf(c.code).routine;
        MemoryResultWriter direct;
        Control io;
        EstimatorContext ctx{c.stats, io, direct};
        routine(ctx, makeTitle(""));

        TestEngine t(std::string("task read population ") + CODES[c.code] + "\n" + c.cards + "\n");
        readPopulation(t);
        const auto fromCards = resultsOf(t.resultLines());
        // Two empty lists would compare equal, so this keeps the next check from passing when
        // neither run printed an estimate.
        EXPECT_FALSE(fromCards.empty()) << CODES[c.code];
        // The comparison is of printed text, so the runs must agree to every printed digit, not
        // within a tolerance.
        EXPECT_EQ(fromCards, resultsOf(direct.lines())) << CODES[c.code] << "\n" << c.cards;
    }
}

}  // namespace
}  // namespace ortolan
