// Read Population: the task card and the statistics cards of each
// estimator, typed value by value, with their checks.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app/read_population.h"
#include "frontend/window/keys.h"
#include "tests/frontend/app/app_fixture.h"

namespace ortolan::app::testing {
namespace {

using window::keys::enter;
using window::keys::esc;
using Cards = std::vector<std::string>;

class ReadPopulation : public AppTest {
protected:
    void values(std::initializer_list<const char*> texts) {
        for (const char* text : texts) line(text);
    }
};

TEST_F(ReadPopulation, NullWritesOneCardAndRefusesTooManyAnimals) {
    values({"5", "100", "120"});
    keys({'o'});  // "M(t+1) must be <= n."
    values({"60"});
    read_popn_null(app);
    EXPECT_EQ(deck(), (Cards{"Task Read Population NULL", "5 100 60"}));
    EXPECT_TRUE(ever_shown("M(t+1) must be <= n."));
    EXPECT_TRUE(ever_shown("MSS for Null Estimator"));
    // The three fields on one row: Occasions= at column 17, the others after.
    const window::Screen& first = terminal.snapshots()[0];
    EXPECT_EQ(cells(first, 11, 15, 65), "│ Occasions=    Total caught=     M(t+1)=         │");
    EXPECT_EQ(windows.size(), 1u);
}

TEST_F(ReadPopulation, EscOnAnyNullFieldLeavesOnlyTheTaskCard) {
    values({"5"});
    keys({esc});
    read_popn_null(app);
    EXPECT_EQ(deck(), Cards{"Task Read Population NULL"});
    EXPECT_EQ(windows.size(), 1u);
}

// The dialogs of one count: t on a card of its own, then t values.
TEST_F(ReadPopulation, OneCountDialogs) {
    struct Case {
        void (*routine)(FrontEnd&);
        const char* task;
        const char* prompt;
    };
    const std::vector<Case> cases = {
        {read_popn_jack, "Task Read Population JACKKNIFE", "No. indiv. captured 2 times"},
        {read_popn_remov, "Task Read Population REMOVAL", "No. unmarked indiv. captured Occ. 2"},
        {read_popn_zippin, "Task Read Population ZIPPIN", "No. unmarked indiv. captured Occ. 2"},
        {read_popn_chaot, "Task Read Population Mt-Chao", "No. indiv. captured 2 times"},
    };
    std::size_t written = 0;
    for (const Case& c : cases) {
        values({"4", "20", "10", "", "2"});  // an empty value keeps its blank
        c.routine(app);
        const Cards cards = deck();
        ASSERT_EQ(cards.size(), written + 3) << c.task;
        EXPECT_EQ(cards[written], c.task);
        EXPECT_EQ(cards[written + 1], "4");
        EXPECT_EQ(cards[written + 2], "20 10  2");
        EXPECT_TRUE(ever_shown(c.prompt)) << c.task;
        written = cards.size();
    }
}

TEST_F(ReadPopulation, OccasionsBeyondTheRecordAreRefused) {
    values({"19"});
    keys({'o'});
    values({"31"});  // 31 is refused too ...
    keys({'o', esc});
    read_popn_remov(app);
    EXPECT_TRUE(ever_shown("Occasions must be a whole number from 2 to 18"));
    EXPECT_EQ(deck(), Cards{"Task Read Population REMOVAL"});
    values({"31"});  // ... but not for the jackknife
    for (int i = 0; i < 31; ++i) values({"10"});
    read_popn_jack(app);
    const Cards cards = deck();
    ASSERT_EQ(cards.size(), 5u);  // the long card goes on a continuation line
    EXPECT_EQ(cards[2], "31");
    // 26 values (77 columns) and " &", then the other five.
    EXPECT_EQ(cards[3].size(), 79u);
    EXPECT_EQ(cards[3].substr(72), "10 10 &");
    EXPECT_EQ(cards[4], "10 10 10 10 10");
}

TEST_F(ReadPopulation, DarrochRefusesMoreCapturesThanAnimals) {
    values({"2", "50", "60"});
    keys({'o'});
    values({"30", "40"});
    read_popn_darroch(app);
    EXPECT_EQ(deck(), (Cards{"Task Read Population DARROCH", "2 50", "30 40"}));
    EXPECT_TRUE(ever_shown("Error--n(i) > M(t+1)"));
    EXPECT_TRUE(ever_shown("No. indiv. captured Occ. 1"));
}

TEST_F(ReadPopulation, ChaoMhAsksTheZValuesAgainUntilTheyAddUpToF1) {
    values({"3", "10", "4", "1", "3", "3", "3"});
    keys({'o'});
    values({"5", "3", "2"});
    read_popn_chaoh(app);
    EXPECT_EQ(deck(), (Cards{"Task Read Population Mh-Chao", "3", "10 4 1", "5 3 2"}));
    EXPECT_TRUE(ever_shown("Sum of z's must equal f(1)"));
    EXPECT_TRUE(ever_shown("No. indiv. captured only on occasion 3"));
}

TEST_F(ReadPopulation, BurnhamMtbWritesTheMarkedAnimalsAfterAZero) {
    values({"3", "30", "25", "28", "30", "45", "60"});
    read_popn_mtb(app);
    EXPECT_EQ(deck(), (Cards{"Task Read Population Mtb-Burnham", "3", "30 25 28", "0 30 45 60"}));
    EXPECT_TRUE(ever_shown("No. marked indiv. in popn before occasion 4"));
    EXPECT_FALSE(ever_shown("No. marked indiv. in popn before occasion 5"));
}

// The card grows on one row of the output window as values come.
TEST_F(ReadPopulation, TheGrowingCardIsShownInTheOutputWindow) {
    values({"3", "30", "25"});
    keys({esc});  // not taken by a value field: the script runs out
    EXPECT_THROW(read_popn_mtb(app), window::ScriptExhausted);
    EXPECT_EQ(cols(14, 2, 33), "Task Read Population Mtb-Burnham");
    EXPECT_EQ(cols(15, 2, 3), "3 ");
    EXPECT_EQ(cols(16, 2, 7), "30 25 ");
}

TEST_F(ReadPopulation, LeavingThePopupMarksTheDeckAsComplete) {
    keys({esc});
    read_popn(app);
    EXPECT_EQ(app.pop_flag, 1);
    EXPECT_TRUE(ever_shown("Abundance estimation from MSS"));
    EXPECT_TRUE(ever_shown("Burnham M(tb)"));
}

}  // namespace
}  // namespace ortolan::app::testing
