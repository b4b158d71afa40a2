#include "engine/simulation/simult.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/early_end.h"
#include "engine/data/occasion_list.h"
#include "engine/data/popsts.h"
#include "engine/simulation/random.h"
#include "engine/simulation/task_card.h"
#include "engine/simulation/xgen.h"
#include "tests/engine/simulation/simulation_deck.h"

namespace ortolan {
namespace {

using testing::contains;
using testing::countOf;
using testing::SimulationDeck;
using testing::operator+;

const std::string kResults = " Data simulation procedure. See field procedures in Monograph for details.";
const std::string kScanning = "                  Scanning for a new task card.";
const std::string kProcessing = "                  Processing will be attempted.";

// The message lines of a listing, in order: those that begin with a
// severity prefix, the second lines of messages (17 blanks and a lower-case
// text) and the follow-up lines.
std::vector<std::string> messages(const std::vector<std::string>& listing) {
    std::vector<std::string> out;
    for (const std::string& l : listing) {
        const bool second = l.size() > 17 && l.find_first_not_of(' ') == 17 && std::islower(l[17]);
        if (l.rfind(" **", 0) == 0 || second || l == kScanning || l == kProcessing) out.push_back(l);
    }
    return out;
}
const std::string kDimensions = " ***  ERROR  *** Program dimensions exceeded.  see users manual.";
const std::string kIncorrect = " ***  ERROR  *** Parameters on above card incorrectly specified.";
const std::string kNotRecognized = " ***  ERROR  *** Above card not recognized.";
const std::string kSeedRange = "                 seed= must be a whole number from 1 to 2147483520.";

// The task card with no parameters and no structure cards: four
// messages 12, then 50 replications of 400 animals on 7 occasions with
// probability 1, seed 1234567, estimator Appropriate. Every animal is caught
// on every occasion, and the store holds such a data set at the end, marked
// as holding no read captures.
TEST(Simult, DefaultTaskCard) {
    SimulationDeck deck("task simulate\n", 4);
    const std::vector<std::string> listing = deck.run();
    const std::vector<std::string> expected = {
        " **  Warning  ** population=   400.000     assumed.",
        " **  Warning  ** occasions=   7.00000     assumed.",
        " **  Warning  ** replications=   50.0000     assumed.",
        " **  Warning  ** seed=  0.123457E+07 assumed.",
    };
    EXPECT_EQ(messages(listing), expected);
    for (const std::string line :
         {" Random seed is      1234567", " Number of replications   50", " Number of occasions       7",
          " Number in populations   400", " Estimator simulated   Appropriate"}) {
        EXPECT_TRUE(contains(listing, line)) << line;
    }
    const Engine& e = deck.engine;
    EXPECT_FALSE(e.captures.CAPRD);
    EXPECT_TRUE(e.io.PRINT);
    EXPECT_EQ(e.captures.NOCC, 7);
    EXPECT_EQ(e.captures.NANIM, 400);
    for (int32_t k = 1; k <= 400 * 7; ++k) ASSERT_EQ(e.captures.XCAP(k), 1.0f) << "cell " << k;
    EXPECT_EQ(e.stats.RMT1, 400.0f);
    EXPECT_EQ(e.stats.FK(7), 400);
    EXPECT_GE(e.MODSEL, 1);
    EXPECT_LE(e.MODSEL, 8);
}

// The seed is read through a 32-bit real: between 2^26 and 2^27 those are
// 8 apart, so 123456789 (15432098.625 eights) runs as 123456792.
TEST(Simult, LargeSeedsRunAsTheir32BitValue) {
    SimulationDeck deck("task simulate population=10 occasions=3 replications=2 seed=123456789\n");
    EXPECT_TRUE(contains(deck.run(), " Random seed is    123456792"));
}

// Errors on the task card and on the structure cards. The task ends
// after an error (no results) except for the errors after which the card is
// skipped or still used; cards left over go to the main loop, which reports each as not
// a task card. The store counts as holding read captures until the task
// card has set t and N.
TEST(Simult, CardErrors) {
    struct Case {
        std::string deck;
        std::vector<std::string> messages;
        bool results;
        bool storeReplaced;
    };
    const std::string card = "task simulate population=10 occasions=3 replications=2 seed=5 ";
    const std::vector<std::string> notATask = {" ***  ERROR  *** Unidentified task specified.", kScanning,
                                               " ***  ERROR  *** This card should have been a task card,",
                                               "                 but was not.", kScanning};
    const std::vector<Case> cases = {
        {"task simulate population=0 occasions=3 replications=2 seed=5\n", {kDimensions, kScanning}, false, false},
        {"task simulate population=501 occasions=3 replications=2 seed=5\n", {kDimensions, kScanning}, false, false},
        {"task simulate population=10 occasions=32 replications=2 seed=5\n", {kDimensions, kScanning}, false, false},
        {"task simulate population=10 occasions=3 replications=0 seed=5\n", {kDimensions, kScanning}, false, false},
        // 400 x 31 cells exceed the capture store's 8000.
        {"task simulate population=400 occasions=31 replications=2 seed=5\n", {kDimensions, kScanning}, false, false},
        // Seeds outside 1..2^31 - 2 (a quoted value reads as -9999). Read
        // through a 32-bit real, 2147483520 = 2^31 - 128 is the largest that
        // stays in range; 2147483600 and 2147483646 become 2^31.
        {card + "\n", {}, true, true},
        {"task simulate population=10 occasions=3 replications=2 seed=2147483520\n", {}, true, true},
        {"task simulate population=10 occasions=3 replications=2 seed=0\n",
         {kIncorrect, kSeedRange, kScanning},
         false,
         false},
        {"task simulate population=10 occasions=3 replications=2 seed=-7\n",
         {kIncorrect, kSeedRange, kScanning},
         false,
         false},
        {"task simulate population=10 occasions=3 replications=2 seed=2147483600\n",
         {kIncorrect, kSeedRange, kScanning},
         false,
         false},
        {"task simulate population=10 occasions=3 replications=2 seed=2147483646\n",
         {kIncorrect, kSeedRange, kScanning},
         false,
         false},
        {"task simulate population=10 occasions=3 replications=2 seed='x'\n",
         {kIncorrect, kSeedRange, kScanning},
         false,
         false},
        // Group sizes that do not add up to N; the next card is left over.
        {card + "\nheterogeneity= 5 0.2 3 0.4\ntime= 1 1 1\n",
         std::vector<std::string>{" ***  ERROR  *** Parameter specification disagrees",
                                  "                 with that specified above.", kScanning} +
             notATask,
         false, true},
        {card + "\ntime= 0.5 0.5\n",
         {" ***  ERROR  *** Parameter specification disagrees", "                 with that specified above.",
          kScanning},
         false,
         true},
        {card + "\nbehavior= 10 beta(1,1,0,1\n", {kIncorrect, kScanning}, false, true},
        // Skipped cards: the task goes on.
        {card + "\nnothing to see here\n", {kNotRecognized, kProcessing}, true, true},
        {card + "\ndata= 12\n", {kNotRecognized, kProcessing}, true, true},
        // An odd count of numbers: message 4, and the card is still used.
        {card + "\nheterogeneity= 10 0.5 3\n", {kIncorrect, kScanning}, true, true},
    };
    for (const Case& c : cases) {
        SimulationDeck deck(c.deck);
        deck.engine.captures.CAPRD = true;
        deck.engine.captures.NOCC = 12;
        const std::vector<std::string> listing = deck.run();
        EXPECT_EQ(messages(listing), c.messages) << c.deck;
        EXPECT_EQ(contains(listing, kResults), c.results) << c.deck;
        EXPECT_EQ(deck.engine.captures.CAPRD, !c.storeReplaced) << c.deck;
        EXPECT_EQ(deck.engine.captures.NOCC, c.storeReplaced ? 3 : 12) << c.deck;
        EXPECT_TRUE(deck.engine.io.PRINT) << c.deck;
    }
}

// A card holding "title=" or "task" ends the structure cards and is
// read next by the main loop.
TEST(Simult, TitleOrTaskCardEndsTheStructureCards) {
    SimulationDeck deck(
        "task simulate population=10 occasions=3 replications=1 seed=5\n"
        "title='After the simulation'\n"
        "task simulate population=10 occasions=4 replications=1 seed=5\n");
    const std::vector<std::string> listing = deck.run();
    EXPECT_TRUE(messages(listing).empty());
    EXPECT_EQ(countOf(listing, kResults), 4u) << "two structure pages and two result pages";
    EXPECT_EQ(std::string(deck.engine.listing.TTLTXT.data(), 20), "After the simulation");
    EXPECT_EQ(deck.engine.captures.NOCC, 4);
}

// The chosen estimator's model row: "mt-c" is tallied under M(t), "mh-c"
// under M(h), "mbh-" under M(bh). With capture probability 1 (the default
// structure) every replication produces an estimate or a failure of that
// model alone, and the other rows stay empty.
TEST(Simult, EstimatorCodesAreTalliedUnderTheirModels) {
    struct Case {
        std::string code, name, row;
    };
    const std::vector<Case> cases = {{"mt-c", "Mt-Chao", "  M(t) "},     {"mh-c", "Mh-Chao", "  M(h) "},
                                     {"mbh-", "Mbh-Pollock", "  M(bh)"}, {"null", "Null", "  M(o) "},
                                     {"zipp", "Zippen", "  M(b) "},      {"mth-", "Mth-Chao", "  M(th)"}};
    for (const Case& c : cases) {
        SimulationDeck deck("task simulate population=20 occasions=4 replications=3 seed=5 " + c.code + "\n");
        const std::vector<std::string> listing = deck.run();
        EXPECT_TRUE(contains(listing, " Estimator simulated   " + c.name)) << c.code;
        size_t first = 0;
        for (size_t k = 0; k < listing.size(); ++k) {
            if (listing[k].rfind("  Model Selected", 0) == 0) first = k + 2;
        }
        ASSERT_GT(first, 0u) << c.code;
        for (size_t k = first; k < first + 8; ++k) {
            const std::string& row = listing[k];
            const int selected = std::stoi(row.substr(7, 6));
            EXPECT_EQ(selected, row.substr(0, 7) == c.row ? 3 : 0) << c.code << ": " << row;
        }
        EXPECT_EQ(deck.engine.MODSEL, 0) << "no model selection for one estimator";
    }
}

// After a run of one estimator the capture store holds the last data set:
// the third of three generated in order from one stream started at the
// seed; the statistics record is that data set's; MODSEL is the generator's
// 0 and the test probabilities are untouched.
TEST(Simult, StoreHoldsTheLastDataSetOfTheStream) {
    SimulationDeck deck(
        "task simulate population=60 occasions=4 replications=3 seed=271828 darr\n"
        "heterogeneity= 30 0.3 30 0.6\n"
        "behavior= 60 beta(2,2,0.5,1)\n",
        3);
    deck.engine.TSTPRB.fill(0.125f);
    deck.run();

    SimulationControl sc;
    sc.N = 60;
    sc.t = 4;
    setDefaultStructure(sc);
    sc.NHG = 2;
    sc.NH(1) = 30;
    sc.NH(2) = 30;
    sc.HPAR(1) = {1, 1, 0.3f, 0.3f};
    sc.HPAR(2) = {1, 1, 0.6f, 0.6f};
    sc.BPAR(1) = {2, 2, 0.5f, 1.0f};
    RANDOM random(271828);
    CaptureStore expected;
    expected.NANIM = 60;
    expected.NOCC = 4;
    MemoryResultWriter out;
    int32_t MODSEL = 0;
    for (int r = 0; r < 3; ++r) XGEN(sc, random, expected, MODSEL, out);

    const Engine& e = deck.engine;
    for (int32_t k = 1; k <= 240; ++k) ASSERT_EQ(e.captures.XCAP(k), expected.XCAP(k)) << "cell " << k;
    OccasionList all;
    all.setAll(4);
    const Stats stats = computeStats(expected, 1.0f, 1.0f, 1.0f, 1.0f, all);
    EXPECT_EQ(e.stats.RMT1, stats.RMT1);
    EXPECT_EQ(e.stats.NDOT, stats.NDOT);
    EXPECT_EQ(e.MODSEL, 0);
    for (const float p : e.TSTPRB) EXPECT_EQ(p, 0.125f);
}

// One worker and several give the same listing and the same final state,
// with every replication printing its capture matrix, tests and estimate.
TEST(Simult, ListingDoesNotDependOnTheNumberOfWorkers) {
    const std::string text =
        "task simulate population=40 occasions=5 replications=10 seed=4242 print x matrix\n"
        "data='Workers'\n"
        "heterogeneity= 20 beta(2,3,0.2,0.8) 20 0.4\n"
        "behavior= 40 beta(1.5,1.5,0.5,1.0)\n"
        "time= 0.6 beta(2,2,0.3,0.9) 0.7 0.5 0.8\n";
    SimulationDeck single(text, 1);
    const std::vector<std::string> reference = single.run();
    EXPECT_EQ(countOf(reference, " x-matrix"), 10u);
    EXPECT_EQ(std::count_if(reference.begin(), reference.end(),
                            [](const std::string& l) { return l.rfind(" Appropriate model probably is", 0) == 0; }),
              10);
    EXPECT_EQ(countOf(reference, " Test for closure procedure.  See this section of the Monograph for details."), 10u);
    for (const int32_t workers : {2, 3, 8}) {
        SimulationDeck many(text, workers);
        EXPECT_EQ(many.run(), reference) << workers << " workers";
        EXPECT_EQ(many.engine.MODSEL, single.engine.MODSEL);
        EXPECT_EQ(many.engine.TSTPRB, single.engine.TSTPRB);
        EXPECT_EQ(many.engine.captures.XCAP, single.engine.captures.XCAP);
        EXPECT_EQ(many.engine.listing.PAGE, single.engine.listing.PAGE);
    }
}

// Occasions 19..31 pass the task card, but the first replication's summary
// statistics end the run (message 5), after its capture matrix was printed.
TEST(Simult, MoreOccasionsThanTheStatisticsHoldEndTheRun) {
    SimulationDeck deck("task simulate population=10 occasions=20 replications=3 seed=5 print x matrix\n");
    EXPECT_THROW(deck.runCards(), EarlyEnd);
    const std::vector<std::string> listing = deck.test.listingLines();
    EXPECT_TRUE(contains(listing, kDimensions));
    const std::vector<std::string> results = deck.test.resultLines();
    EXPECT_EQ(countOf(results, " x-matrix"), 1u);
    EXPECT_FALSE(contains(results, kResults.substr(0, 40) + " See field procedures in Monograph for details."))
        << "no result tables";
    EXPECT_TRUE(deck.engine.io.PRINT);
    EXPECT_FALSE(deck.engine.captures.CAPRD);
}

}  // namespace
}  // namespace ortolan
