/*
 * Drives runMainLoop with tables of small recording routines, so the tests see which task a card
 * selects and what the listing says without running any estimation. The session carries the state
 * that the loop and the routines share: the current card, the NEWCRD and EOF_ flags, the DEBUG
 * switch, the title and the listing. The last test leaves the loop and calls startRun on real
 * files in a temporary directory.
 */
#include "engine/core/engine_run.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/gettsk.h"
#include "support/session_fixture.h"

#include <unistd.h>

namespace ortolan {
namespace {

using testing::padded;

// Runs a deck through the main loop with a dispatch table that records which
// task ran, with the DEBUG switch it saw.
class MainLoop : public testing::SessionFixture {
protected:
    // The record in ran is not cleared between calls, so a second call within one test returns the
    // tasks of both decks.
    std::vector<std::string> run(const std::string& deck) {
        useDeck(deck);
        // A test may run several decks on one session, and the end-of-file flag from the deck
        // before must not carry over into the next.
        session.io.EOF_ = false;
        std::vector<TaskRoutine> table;
        // The order of these names is part of the test: a card that holds two of them runs the one
        // listed first here.
        for (const char* name : {"read captures", "read density", "read population", "density estimate", "simulate",
                                 "population estimate", "uniform density test", "model selection", "closure test"}) {
            // The name is captured by value because the routine runs after the loop variable is
            // gone; DEBUG is read only when the routine runs, so it shows the switch set by that
            // card.
            table.push_back(
                {name, [this, name] { ran.push_back(std::string(name) + (session.io.DEBUG ? "+debug" : "")); }});
        }
        runMainLoop(session, table);
        return ran;
    }
    std::string title() const { return std::string(session.listing.TTLTXT.begin(), session.listing.TTLTXT.end()); }

    std::vector<std::string> ran;
};

// The place of a name on the card does not count: "task density estimate read density" runs read
// density, second in the table, and not density estimate, fourth. Capitals and quotes do not
// hinder the match, and the word task need not come first.
TEST_F(MainLoop, DispatchesTheFirstTaskNameInTableOrder) {
    EXPECT_EQ(run("population estimate task null\n"
                  "task density estimate read density\n"
                  "task population estimate simulate\n"
                  "TASK MODEL SELECTION\n"
                  "task 'model selection'\n"
                  "task closure test debug\n"
                  "task uniform density test\n"),
              (std::vector<std::string>{"population estimate", "read density", "simulate", "model selection",
                                        "model selection", "closure test+debug", "uniform density test"}));
}

TEST_F(MainLoop, TitleCardsSetTheTitle) {
    run("title='Grid A, 1991'\n");
    EXPECT_EQ(title(), padded("Grid A, 1991", 80));
    run("TITLE='Kept Case' extra\n");
    EXPECT_EQ(title(), padded("Kept Case", 80));
    run("title= 42\n");  // a number leaves the title blank, without a message
    EXPECT_EQ(title(), padded("", 80));
    for (const auto& line : listingLines()) EXPECT_EQ(line.find("***"), std::string::npos) << line;
}

// The card "hello" draws two messages, one for the unknown task and one for the absent word task;
// "task nothing known" draws only the first.
TEST_F(MainLoop, ReportsCardsThatAreNotTaskCards) {
    run("hello\ntask nothing known\n");
    EXPECT_EQ(listingLines(), (std::vector<std::string>{
                                  "",
                                  " Input---" + padded("hello", 80),
                                  "",
                                  " ***  ERROR  *** Unidentified task specified.",
                                  "                  Scanning for a new task card.",
                                  "",
                                  " ***  ERROR  *** This card should have been a task card,",
                                  "                 but was not.",
                                  "                  Scanning for a new task card.",
                                  "",
                                  " Input---" + padded("task nothing known", 80),
                                  "",
                                  " ***  ERROR  *** Unidentified task specified.",
                                  "                  Scanning for a new task card.",
                              }));
    EXPECT_TRUE(ran.empty());
}

TEST_F(MainLoop, CardLeftByATaskIsProcessedNext) {
    useDeck("task read captures\ndata line\ntask closure test\n");
    std::vector<std::string> seen;
    const std::vector<TaskRoutine> table = {
        {"read captures",
         [&] {
             // Reads its own cards until one is not its own, which it hands back.
             for (GETTSK(session); !session.io.EOF_; GETTSK(session)) {
                 // Columns count from 1 and include both ends, so 1 to 4 are the four letters of
                 // "task".
                 if (session.CARD.columns(1, 4) == "task") {
                     // Marks the current card as not yet used, so the main loop takes it instead
                     // of reading on. Otherwise "task closure test" would be skipped and the
                     // closure routine would not run.
                     session.io.NEWCRD = false;
                     return;
                 }
                 seen.emplace_back(session.CARD.columns(1, 9));
             }
         }},
        {"closure test", [&] { seen.push_back("closure"); }},
    };
    runMainLoop(session, table);
    EXPECT_EQ(seen, (std::vector<std::string>{"data line", "closure"}));
}

TEST_F(MainLoop, EmptyDeckRunsNothing) {
    EXPECT_TRUE(run("").empty());
    EXPECT_TRUE(listingLines().empty());
}

}  // namespace
}  // namespace ortolan

namespace ortolan {
namespace {

// The two names differ as text, since the listing goes through "/./", yet lead to one file, so
// comparing the strings would not be enough. The deck is read back afterwards because opening it
// for writing would already have emptied it.
TEST(StartRun, RefusesAListingThatIsTheDeckItself) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/ortolan-start-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string deck = std::string(dir) + "/deck.inp";
    std::FILE* f = std::fopen(deck.c_str(), "w");
    std::fputs("title='keep me'\n", f);
    std::fclose(f);

    Session s;
    s.INFILE = deck;
    s.LSTFILE = std::string(dir) + "/./deck.inp";
    const auto failure = startRun(s);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("is the deck itself"), std::string::npos);

    char text[64] = {};
    f = std::fopen(deck.c_str(), "r");
    ASSERT_NE(std::fgets(text, sizeof text, f), nullptr);
    std::fclose(f);
    EXPECT_STREQ(text, "title='keep me'\n");
    // rmdir removes only an empty directory, so the deck has to go first.
    std::remove(deck.c_str());
    rmdir(dir);
}

}  // namespace
}  // namespace ortolan
