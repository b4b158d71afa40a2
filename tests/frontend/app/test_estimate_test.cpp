// The Testing and Estimation menus: the test cards with their occasions,
// the population estimate card and its estimators, the density estimate
// card and its grid cards.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app/abundance_menu.h"
#include "frontend/app/card_text.h"
#include "frontend/app/deck_writer.h"
#include "frontend/app/density_menu.h"
#include "frontend/app/help.h"
#include "frontend/app/test_menu.h"
#include "frontend/window/keys.h"
#include "tests/frontend/app/app_fixture.h"

namespace ortolan::app::testing {
namespace {

using window::keys::enter;
using window::keys::esc;
using window::keys::tab;
using Cards = std::vector<std::string>;

class Tests : public AppTest {
protected:
    Tests() { app.read_done = 1; }
};

TEST_F(Tests, TheTestsNeedTheirData) {
    app.read_done = 0;
    keys({'o', 'o', 'o'});
    test_model(app);
    test_close(app);
    test_unif(app);
    EXPECT_TRUE(ever_shown("Must complete TASK READ CAPTURES before proceeding"));
    EXPECT_TRUE(ever_shown("Must provide data with X-Y coordinates"));
    EXPECT_TRUE(deck().empty());
    EXPECT_EQ(app.select_flag, 0);
}

// Model selection writes its card in any case; the occasions go on it
// only when a list was given and confirmed.
TEST_F(Tests, ModelSelectionWithAndWithoutOccasions) {
    struct Case {
        std::vector<int> keys;
        std::string card;
    };
    const auto typed = [](std::string text, std::vector<int> after) {
        std::vector<int> codes(text.begin(), text.end());
        codes.push_back(enter);
        codes.insert(codes.end(), after.begin(), after.end());
        return codes;
    };
    std::vector<int> yes_then_1_5 = {'y'};
    for (int key : typed("1-5", {'y'})) yes_then_1_5.push_back(key);
    std::vector<int> no_then_again = {'y'};
    for (int key : typed("1-5", {'n'})) no_then_again.push_back(key);
    for (int key : typed("2-4", {'y'})) no_then_again.push_back(key);
    std::vector<int> cancelled = {'y'};
    for (int key : typed("1-5", {'c'})) cancelled.push_back(key);
    const std::vector<Case> cases = {
        {{'n'}, "Task Model Selection "},
        {{'c'}, "Task Model Selection "},
        {yes_then_1_5, "Task Model Selection Occasions=1-5"},
        {no_then_again, "Task Model Selection Occasions=2-4"},
        {{'y', enter, esc}, "Task Model Selection "},  // Enter on an empty list is ignored
        {cancelled, "Task Model Selection "},
    };
    for (const Case& c : cases) {
        for (int key : c.keys) terminal.add_keys({key});
        test_model(app);
        EXPECT_EQ(deck().back(), c.card);
        EXPECT_EQ(app.select_flag, 1);
    }
    EXPECT_EQ(deck().size(), cases.size());
    EXPECT_TRUE(ever_shown("Do you wish to specify occasions for this test?"));
    EXPECT_TRUE(ever_shown("Occasions 1-5 correct?"));
    EXPECT_TRUE(ever_shown("Determination of appropriate abundance estimator"));
}

TEST_F(Tests, ClosureAndUniformDensityCards) {
    keys({'n'});
    test_close(app);
    app.XY_data = 1;
    keys({'y'});
    line("1-5");
    keys({'y'});
    test_unif(app);
    EXPECT_EQ(deck(), (Cards{"Task Closure Test ", "Task Uniform Density TestOccasions=1-5"}));
    EXPECT_TRUE(ever_shown("Test for homogeneity of capture distribution"));
}

TEST_F(Tests, AnOccasionListCannotCarryOtherCardText) {
    keys({'y'});
    line("1-5 debug");
    keys({'o', window::keys::home});
    line("1-5");
    keys({'y'});
    test_close(app);
    EXPECT_TRUE(ever_shown(OCCASIONS_REFUSED));
    EXPECT_EQ(deck(), Cards{"Task Closure Test Occasions=1-5"});
}

// A stepped range n-m/i is an occasion list like any other, in every
// field that takes one.
TEST_F(Tests, SteppedOccasionListsAreTaken) {
    keys({'y'});
    line("1-5/2");
    keys({'y'});
    test_model(app);
    app.XY_data = 1;
    keys({'y'});
    line("1-9/4,6");
    keys({'y'});
    test_unif(app);
    keys({'o'});
    line("2-8/3");
    keys({'y', 'e', 'n', esc, esc});
    est_popn(app);
    keys({'n', 'o'});
    line("1-7/3");
    keys({'y', esc, esc});
    est_density(app);
    EXPECT_EQ(deck(), (Cards{"Task Model Selection Occasions=1-5/2", "Task Uniform Density TestOccasions=1-9/4,6",
                             "Task Population Estimate Occasions=2-8/3 NULL", "Task Density Estimate Occasions=1-7/3",
                             "END OF GRID DEFINITIONS"}));
    EXPECT_FALSE(ever_shown(VALUE_REFUSED));
    EXPECT_FALSE(ever_shown(OCCASIONS_REFUSED));
}

using Abundance = Tests;

// Null chosen twice goes on once; Appropriate needs model selection; the
// card is written when the pop-up is left.
TEST_F(Abundance, EachEstimatorGoesOnTheCardOnce) {
    keys({'e', 'n', 'N', 'p', 'o', esc});
    bool line_shown = false;
    keys({esc});
    est_popn(app);
    for (const window::Screen& shot : terminal.snapshots())
        line_shown = line_shown || cells(shot, 21, 5, 36) == "│ Task Population Estimate NULL ";
    EXPECT_TRUE(line_shown);
    EXPECT_TRUE(ever_shown("Model selection test is needed for using Appropriate estimator"));
    EXPECT_EQ(deck(), Cards{"Task Population Estimate NULL"});
    EXPECT_EQ(app.est_popn_flag, 1);
    EXPECT_EQ(app.est_window, nullptr);

    // Leaving at once writes nothing, not the last card again.
    keys({esc});
    est_popn(app);
    EXPECT_EQ(deck().size(), 1u);

    // A new card may name the same estimator again.
    app.select_flag = 1;
    keys({'o'});
    line("1-5");
    keys({'y', 'e', 'p', 't', 'h', 'C', 'B', 'a', 'j', 'r', 'd', 'z', 'n', esc, esc});
    est_popn(app);
    // Longer than 80 columns: continued on a second line.
    const Cards cards = deck();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[1], "Task Population Estimate Occasions=1-5 APPROPRIATE Mt-Chao Mh-Chao Mth-Chao &");
    EXPECT_EQ(cards[2], "Mtb-Burnham ALL JACKKNIFE REMOVAL DARROCH ZIPPIN NULL");
}

TEST_F(Abundance, UndoForgetsTheLineAndLeavingWritesNothing) {
    keys({'e', 'n', esc, 'u', esc});
    est_popn(app);
    EXPECT_TRUE(deck().empty());
    EXPECT_EQ(app.est_nul_flag, 0);
    EXPECT_EQ(app.est_popn_flag, 1);
    app.read_done = 0;
    keys({'o'});
    est_popn(app);
    EXPECT_TRUE(ever_shown("Must complete TASK READ CAPTURES before proceeding"));
}

class Density : public Tests {
protected:
    Density() {
        app.XY_data = 1;
        write_file(path("help.txt"), numbered_help_file());
        read_help_file(app, {path("help.txt")});
    }
};

TEST_F(Density, AnIntervalAndOneGrid) {
    keys({'n', 'i'});
    line("10");
    keys({'y', esc});
    line("1-10");
    line("1-10");
    keys({esc});
    est_density(app);
    EXPECT_EQ(deck(), (Cards{"Task Density Estimate Interval=10", "X=1-10 Y=1-10", "END OF GRID DEFINITIONS"}));
    EXPECT_EQ(app.est_dens_flag, 0);  // no estimators were chosen
    // The grid window while Y is asked: rows 10 to 12, columns 20 to 58.
    const std::string asking_y = "│X Coords  1-10" + std::string(5, ' ') + "Y Coords " + std::string(9, ' ') + "│";
    bool shown = false;
    for (const window::Screen& shot : terminal.snapshots())
        shown = shown || (cells(shot, 11, 20, 58) == asking_y &&
                          cells(shot, 10, 20, 58) == "┌───────────Grid Definitions──────────┐");
    EXPECT_TRUE(shown);
}

// The help offered first, conversion, occasions and estimators on the
// card; grid cards go on until Esc on X; Tab passes from X to Y, and
// an empty Y goes back to X.
TEST_F(Density, EveryPartOfTheCard) {
    keys({'y', 'x', 'c'});
    line("100");
    keys({'y', 'o'});
    line("1-4");
    keys({'y', 'e', 'a', 'n', 'h', 'b', 'n', esc, esc});
    type("2-8");
    keys({tab});
    line("2-8");
    line("1-10");
    keys({enter});  // an empty Y: X again
    line("1-10");
    line("1-10");
    keys({esc});
    est_density(app);
    EXPECT_TRUE(ever_shown("EDN topic"));
    EXPECT_EQ(deck(), (Cards{"Task Density Estimate Conversion=100 Occasions=1-4 ALL NULL Mth-Chao Mtb-Burnham",
                             "X=2-8 Y=2-8", "X=1-10 Y=1-10", "END OF GRID DEFINITIONS"}));
    EXPECT_EQ(app.est_dens_flag, 1);
}

// The density card stays on the output window, whether its row lies under
// the task window or the output window has scrolled.
TEST_F(Density, TheCardStaysOnTheOutputWindow) {
    const auto output_window_shows_the_deck_tail = [this] {
        const Cards cards = deck();
        const std::size_t first = cards.size() > 10 ? cards.size() - 10 : 0;
        for (int r = 14; r <= 23; ++r) {
            const std::size_t i = first + static_cast<std::size_t>(r - 14);
            std::string text = i < cards.size() ? cards[i] : std::string();
            text.resize(78, ' ');
            EXPECT_EQ(row(r), "│" + text + "│") << "row " << r;
        }
    };
    const auto density_card = [this] {
        keys({'n', 'i'});
        line("10");
        keys({'y', esc, esc});
        est_density(app);
    };
    for (int n = 1; n <= 6; ++n) write_card(app, "Title='deck " + std::to_string(n) + "'");
    density_card();  // written on row 20, under the task window
    output_window_shows_the_deck_tail();
    for (int n = 7; n <= 16; ++n) write_card(app, "Title='deck " + std::to_string(n) + "'");
    density_card();  // written once the window has scrolled
    output_window_shows_the_deck_tail();
    EXPECT_EQ(deck().size(), 20u);
}

TEST_F(Density, UndoOrEscWriteNoCardAndAskNoGrids) {
    keys({'n', 'i', esc, esc});  // Esc in the interval closes the task window
    est_density(app);
    keys({'n', 'e', 'n', esc, 'u', esc});
    est_density(app);
    EXPECT_TRUE(deck().empty());
    EXPECT_EQ(app.dens_window, nullptr);
    app.XY_data = 0;
    keys({'o'});
    est_density(app);
    EXPECT_TRUE(ever_shown("Cannot estimate density from data without XY coordinates"));
}

}  // namespace
}  // namespace ortolan::app::testing
