// The Simulation menu: the task simulate card, the heterogeneity, behavior
// and time cards, Done and Undo.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app/simulation_menu.h"
#include "frontend/app/simulation_structure.h"
#include "frontend/window/keys.h"
#include "tests/frontend/app/app_fixture.h"

namespace ortolan::app::testing {
namespace {

using window::keys::enter;
using window::keys::esc;
using Cards = std::vector<std::string>;

class Simulation : public AppTest {
protected:
    void population(std::string_view n) {
        line(n);
        keys({'y'});
        sim_popn(app);
    }
};

// The groups close the card themselves once they add up to the population.
TEST_F(Simulation, HeterogeneityGroupsAddUpToThePopulation) {
    population("400");
    EXPECT_EQ(app.task_sim, "Task Simulate Population=400");
    EXPECT_EQ(app.sim_population, 400);
    for (const char* typed : {"200", "0.3", "200", "0.1"}) line(typed);
    sim_hetero(app);
    EXPECT_EQ(app.het_card, "Heterogeneity=200,0.3,200,0.1");
    EXPECT_EQ(windows.size(), 2u);  // the output and simulation windows
    bool remaining = false;
    for (const window::Screen& shot : terminal.snapshots())
        remaining = remaining || (cells(shot, 18, 53, 72) == "Indiv remaining  200" &&
                                  cells(shot, 19, 26, 46) == "Heterogeneity=200,0.3");
    EXPECT_TRUE(remaining);
    EXPECT_TRUE(ever_shown("Simulation of heterogenous capture probabilities"));
    EXPECT_TRUE(deck().empty());  // written by Done
}

TEST_F(Simulation, AProbabilityAboveOneIsRefusedOnlyForHeterogeneity) {
    population("400");
    for (const char* typed : {"400", "1.5", "0.5"}) line(typed);
    sim_hetero(app);
    EXPECT_EQ(app.het_card, "Heterogeneity=400,0.5");
    for (const char* typed : {"400", "1.5"}) line(typed);
    sim_behav(app);
    EXPECT_EQ(app.behav_card, "Behavior=400,1.5");
}

// More individuals than remain would make the groups disagree with the
// population; Esc leaves the card with the groups given so far.
TEST_F(Simulation, TheGroupsCannotExceedThePopulation) {
    population("100");
    line("150");
    keys({'o'});
    for (const char* typed : {"60", "0.2"}) line(typed);
    keys({esc});
    sim_hetero(app);
    EXPECT_TRUE(ever_shown("Number of individuals must be from 1 to 100"));
    EXPECT_EQ(app.het_card, "Heterogeneity=60,0.2");
}

TEST_F(Simulation, TheStructureNeedsTheTaskFirst) {
    keys({'o', 'o', 'o', 'o'});
    sim_hetero(app);
    sim_behav(app);
    sim_time(app);
    sim_done(app);
    EXPECT_TRUE(ever_shown("Specify # occasions, popn size, etc. before heterogeneity structure"));
    EXPECT_TRUE(ever_shown("Specify # occasions, popn size, etc. before behavior structure"));
    EXPECT_TRUE(ever_shown("Specify # occasions, popn size, etc. before time structure"));
    EXPECT_EQ(app.sim_do_flag, 0);
    EXPECT_TRUE(deck().empty());
}

// A seed of 12a4 is asked again without a message; the first estimator is
// the one simulated; Done writes the cards once.
// More than 18 occasions would end the engine's run at its first data set.
TEST_F(Simulation, OccasionsTheEngineCannotSummariseAreAskedAgain) {
    for (const char* typed : {"0", "19", "99"}) {
        line(typed);
        keys({'o', window::keys::home});
    }
    line("18");
    keys({'y'});
    sim_occ(app);
    EXPECT_EQ(terminal.tones().size(), 3u);
    EXPECT_TRUE(ever_shown("Occasions must be a whole number from 1 to 18"));
    EXPECT_EQ(app.task_sim, "Task Simulate Occasions=18");
    EXPECT_EQ(app.sim_occasions, 18);
}

TEST_F(Simulation, AWholeSimulation) {
    line("12a4");
    line("99");
    keys({'y'});
    sim_seed(app);
    line("3");
    keys({'y'});
    sim_occ(app);
    EXPECT_EQ(app.sim_occasions, 3);
    keys({'n', 'j', esc});
    sim_est(app);
    for (const char* typed : {"0.3", "2", "0.2", "0.4"}) line(typed);
    sim_time(app);
    keys({'y'});
    sim_print(app);
    line("20");
    keys({'y'});
    sim_rep(app);
    EXPECT_EQ(cols(21, 3, 62), "Task Simulate Seed=99 Occasions=3 NULL PRINT Replications=20");
    sim_done(app);
    sim_done(app);
    EXPECT_EQ(deck(), (Cards{"Task Simulate Seed=99 Occasions=3 NULL PRINT Replications=20", "Time=0.3,0.2,0.4"}));
    EXPECT_EQ(app.sim_do_flag, 1);
    EXPECT_EQ(app.sim_window, nullptr);
    EXPECT_TRUE(app.time_card.empty());
    const std::vector<std::string> screens = terminal.screens();
    EXPECT_NE(screens[0].find("Seed for random number generator = "), std::string::npos);
    ASSERT_GT(screens.size(), 5u);
    EXPECT_EQ(screens[0], screens[5]);  // after 1, 2, a, 4, Enter: 12a4 taken back without a word
    EXPECT_TRUE(ever_shown("Pr(capture) Occasion 3 = "));
}

// The seed dialog as laid out: L = 35, so the window reaches column 65,
// the box spans 52 to 63 and the field starts at 54.
TEST_F(Simulation, TheSeedDialogsLayout) {
    keys({esc});
    sim_seed(app);
    const window::Screen& s = terminal.snapshots()[0];
    EXPECT_EQ(cells(s, 13, 15, 65), "│ Seed for random number generator = │" + std::string(10, ' ') + "│ │");
    EXPECT_EQ(cells(s, 12, 52, 63), "┌──────────┐");
    EXPECT_EQ(s.cursor.row, 13);
    EXPECT_EQ(s.cursor.col, 54);
    EXPECT_EQ(cells(s, 20, 2, 4), "┌──");  // the simulation window, empty until a word is added
    EXPECT_EQ(app.task_sim, "Task Simulate");
    EXPECT_EQ(app.sim_window, nullptr);  // Esc gave the simulation window up
    EXPECT_EQ(row(20), "│" + std::string(78, ' ') + "│");
}

TEST_F(Simulation, TimeSkipsAnOccasionOnAnyOtherKeyAndStopsOnEsc) {
    population("400");
    line("0.5");
    keys({window::keys::tab});  // skips occasion 2
    line("0.5");
    keys({esc});
    sim_time(app);
    EXPECT_EQ(app.time_card, "Time=0.5,0.5,");
}

TEST_F(Simulation, UndoForgetsTheSimulation) {
    population("400");
    for (const char* typed : {"400", "0.3"}) line(typed);
    sim_hetero(app);
    keys({'n', esc});
    sim_est(app);
    sim_undo(app);
    EXPECT_TRUE(app.task_sim.empty());
    EXPECT_TRUE(app.het_card.empty());
    EXPECT_EQ(app.sim_flag, 0);
    EXPECT_EQ(app.sim_window, nullptr);
    // A new line may choose an estimator again.
    keys({'z', esc});
    sim_est(app);
    EXPECT_EQ(app.task_sim, "Task Simulate ZIPPIN");
}

}  // namespace
}  // namespace ortolan::app::testing
