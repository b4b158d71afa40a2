// The task windows share rows 20 to 22 over the output window: whatever
// order they are undone in, the screen shows the task lines still being
// built over the cards written so far, and nothing else.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app/deck_writer.h"
#include "frontend/app/read_menu.h"
#include "frontend/app/simulation_menu.h"
#include "frontend/app/simulation_structure.h"
#include "frontend/window/keys.h"
#include "tests/frontend/app/app_fixture.h"

namespace ortolan::app::testing {
namespace {

using window::keys::enter;

std::string output_row(std::string text) {
    text.resize(78, ' ');
    return "│" + text + "│";
}

class TaskWindows : public AppTest {
protected:
    void read_occasions() {
        line("5");
        keys({'y'});
        read_occ(app);
    }
    void sim_seed_777() {
        line("777");
        keys({'y'});
        sim_seed(app);
    }
    // Rows 20 to 22 as a task window from column left shows its line
    // from column col.
    void expect_task_window(const std::string& line, int left, int col) {
        EXPECT_EQ(cols(21, left, col + static_cast<int>(line.size())),
                  "│" + std::string(static_cast<std::size_t>(col - left - 1), ' ') + line + " ");
        EXPECT_EQ(cols(20, left, left), "┌") << row(20);
        EXPECT_EQ(cols(22, left, left), "└") << row(22);
    }
    // The screen without the status row, which each dialog sets anew.
    std::vector<std::string> rows_1_to_24(const window::Screen& s) const {
        std::vector<std::string> rows;
        for (int r = 1; r <= 24; ++r) rows.push_back(window::row_text(s, r));
        return rows;
    }
    std::vector<int> attributes_1_to_24(const window::Screen& s) const {
        std::vector<int> attributes;
        for (int r = 1; r <= 24; ++r)
            for (int c = 1; c <= 80; ++c) attributes.push_back(s.cell(r, c).attr);
        return attributes;
    }
};

// Read, Occasions 5; Simulation, Seed 777; then Undo of each, in either
// order: the window still open keeps its line, and after the second Undo
// the screen is as it was before either window opened.
TEST_F(TaskWindows, UndoInEitherOrderLeavesNoGhost) {
    for (const bool read_first : {true, false}) {
        const window::Screen before = screen;
        read_occasions();
        sim_seed_777();
        expect_task_window("Task Simulate Seed=777", 2, 3);
        if (read_first) {
            read_undo(app);
            expect_task_window("Task Simulate Seed=777", 2, 3);
            sim_undo(app);
        } else {
            sim_undo(app);
            expect_task_window("Task Read Captures Occasions=5", 5, 7);
            read_undo(app);
        }
        EXPECT_EQ(rows_1_to_24(screen), rows_1_to_24(before)) << read_first;
        EXPECT_EQ(attributes_1_to_24(screen), attributes_1_to_24(before)) << read_first;
        EXPECT_EQ(windows.size(), 1u);

        // The state matches the screen: the occasions are asked for again.
        keys({'o'});
        read_cap(app);
        EXPECT_TRUE(ever_shown("Must specify number of occasions first!"));
        EXPECT_EQ(rows_1_to_24(screen), rows_1_to_24(before));
    }
}

// Cards written while a task window is open go on the output window under
// it, also when the output window scrolls, and show once it closes.
TEST_F(TaskWindows, CardsWrittenUnderATaskWindowShowOnceItCloses) {
    sim_seed_777();
    for (int n = 1; n <= 12; ++n) write_card(app, "Title='card " + std::to_string(n) + "'");
    expect_task_window("Task Simulate Seed=777", 2, 3);
    EXPECT_EQ(row(19), output_row("Title='card 8'"));
    EXPECT_EQ(row(23), output_row("Title='card 12'"));
    sim_undo(app);
    for (int r = 14; r <= 23; ++r) EXPECT_EQ(row(r), output_row("Title='card " + std::to_string(r - 11) + "'")) << r;
}

}  // namespace
}  // namespace ortolan::app::testing
