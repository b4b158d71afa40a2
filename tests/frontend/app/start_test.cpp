// The program's start, its menu bar and its main loop: the start screen,
// the attribute sets, Esc from a menu, the overall help, the ways it ends.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app/start.h"
#include "frontend/window/keys.h"
#include "tests/frontend/app/app_fixture.h"

namespace ortolan::app::testing {
namespace {

using window::keys::enter;
using window::keys::esc;
using window::keys::f1;
using window::keys::left;
using window::keys::right;

class Start : public ::testing::Test {
protected:
    Start() { write_file(help_path(), numbered_help_file()); }

    std::filesystem::path help_path() const { return dir.path() / "help.txt"; }
    ProgramExit run(bool monochrome = false) {
        return run_front_end(app, monochrome, {dir.path() / "none.txt", help_path()});
    }
    const window::Screen& shot(std::size_t i) const { return terminal.snapshots().at(i); }
    std::string shot_text(std::size_t i) const { return window::screen_text(shot(i)); }

    TempDir dir;
    window::Screen screen;
    window::TestTerminal terminal{screen};
    window::WindowStack windows;
    window::Console console{screen, terminal, windows};
    FakeSystem system;
    FrontEnd app{console, system, dir.path()};
};

std::string frame_line(std::string_view left_corner, std::string_view right_corner) {
    std::string line(left_corner);
    for (int i = 0; i < 78; ++i) line += "─";
    return line + std::string(right_corner);
}

// Worked out from the layout: the bar's headings from column 3 two apart,
// the Title menu open under its heading (columns 1 to 9), the output
// window on rows 13 to 24 and the 64-character status text from column 8.
TEST_F(Start, TheStartScreenOpensTheTitleMenu) {
    terminal.add_keys({left, 't'});  // to the Execute menu, Terminate program
    const ProgramExit end = run();
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.message, "");
    const std::string side = "│" + std::string(78, ' ') + "│";
    const std::string expected = window::padded_screen({
        " │Title│ Read  Testing  Estimation  Simulation  Execute",
        "┌┴─────┴┐",
        "│ Title │",
        "└───────┘",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "┌───Output window──ortolan1.inp──────────────────Disk space available 123456789┐",
        side,
        side,
        side,
        side,
        side,
        side,
        side,
        side,
        side,
        side,
        frame_line("└", "┘"),
        "       2ORTOLAN, version 1.0. Use arrow keys to navigate or F1 for help",
    });
    EXPECT_EQ(shot_text(0), expected);
    const window::Screen& s = shot(0);
    EXPECT_EQ(s.cell(1, 12).attr, 0x30);  // the bar
    EXPECT_EQ(s.cell(1, 4).attr, 0x34);   // its hot letter i of Title
    EXPECT_EQ(s.cell(3, 3).attr, 0x03);   // the highlighted entry
    EXPECT_EQ(s.cell(8, 40).attr, 0x17);  // the background
    EXPECT_EQ(s.cell(25, 1).attr, 0x1E);  // the status line
    EXPECT_EQ(s.cell(13, 1).attr, 0x31);  // the output window's frame
    EXPECT_EQ(s.cell(14, 2).attr, 0x71);  // and its inside
    // Every way out gives the screen back as it was found.
    EXPECT_EQ(window::screen_text(screen), window::padded_screen({}));
    EXPECT_EQ(windows.size(), 0u);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "ortolan1.inp"));
}

TEST_F(Start, MonochromeDrawsTheMenusInReverseVideo) {
    terminal.add_keys({left, 't'});
    run(true);
    const window::Screen& s = shot(0);
    EXPECT_EQ(s.cell(1, 12).attr, 0x70);
    EXPECT_EQ(s.cell(1, 4).attr, 0x7F);
    EXPECT_EQ(s.cell(3, 3).attr, 0x07);
    EXPECT_EQ(s.cell(8, 40).attr, 0x70);
    // The output window stays legible: a bright frame, normal text inside.
    EXPECT_EQ(s.cell(13, 1).attr, 0x0F);
    EXPECT_EQ(s.cell(14, 2).attr, 0x07);
}

// Esc in any menu closes it and the Title menu opens again; a read line
// still on show is given up, and with it the occasions it had.
TEST_F(Start, EscFromAMenuDiscardsTheHalfBuiltReadLine) {
    terminal.add_keys({right, 'o'});  // Read, Occasions
    terminal.type("7");
    terminal.add_keys({enter, 'y', esc});
    terminal.add_keys({right, 's', 'o', esc, left, 't'});  // Summary now asks for the occasions
    run();
    // The line was on show in the read window after the Yes ...
    const std::size_t after_yes = 4;  // keys: right, o, 7, Enter, y -> the menu waits
    ASSERT_GT(terminal.snapshots().size(), after_yes + 1);
    EXPECT_EQ(window::row_text(shot(after_yes + 1), 21),
              "│   │ Task Read Captures Occasions=7" + std::string(38, ' ') + "│    │");
    // ... and gone once Esc had closed the Read menu and Title reopened.
    const std::string title_again = shot_text(after_yes + 2);
    EXPECT_EQ(title_again.substr(0, title_again.find('\n')),
              " │Title│ Read  Testing  Estimation  Simulation  Execute" + std::string(25, ' '));
    EXPECT_EQ(window::row_text(shot(after_yes + 2), 21), "│" + std::string(78, ' ') + "│");
    EXPECT_TRUE(app.task_read.empty());
    bool refused = false;
    for (const std::string& s : terminal.screens())
        refused = refused || s.find("Must specify number of occasions first!") != std::string::npos;
    EXPECT_TRUE(refused);
    EXPECT_TRUE(file_lines(dir.path() / "ortolan1.inp").empty());
}

// F1 on the Title entry offers the six overall topics.
TEST_F(Start, TheTitleEntrysHelpOffersTheOverallTopics) {
    terminal.add_keys({f1, 'r', 'x', 'q', left, 't'});
    run();
    bool chooser = false, read_topic = false;
    for (const std::string& s : terminal.screens()) {
        chooser = chooser || s.find("Choose heading about which you would like help") != std::string::npos;
        read_topic = read_topic || s.find("REA topic") != std::string::npos;
    }
    EXPECT_TRUE(chooser);
    EXPECT_TRUE(read_topic);
}

TEST_F(Start, WithoutAHelpFileTheProgramEnds) {
    const ProgramExit end = run_front_end(app, false, {dir.path() / "none.txt"});
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.message, "Failed to open help file");
    EXPECT_TRUE(terminal.snapshots().empty());
}

TEST_F(Start, LowMemoryIsReportedAndTheProgramGoesOn) {
    system.memory = 419000;
    terminal.add_keys({'k', left, 't'});
    const ProgramExit end = run();
    EXPECT_EQ(end.status, 0);
    const window::Screen& s = shot(0);
    EXPECT_EQ(window::row_text(s, 1).substr(0, 40), "Memory available with front-end = 419000");
    EXPECT_EQ(window::row_text(s, 4),
              std::string(16, ' ') + "Not enough memory to run front-end and ORTOLAN" + std::string(18, ' '));
    EXPECT_EQ(window::row_text(s, 5).substr(0, 66),
              std::string(13, ' ') + "You cannot use front-end, only ORTOLAN as stand-alone");
    EXPECT_EQ(window::row_text(s, 6).substr(0, 52), "                           Press any key to continue");
}

TEST_F(Start, OneByteMoreThanTheLimitGivesNoWarning) {
    system.memory = 419001;
    terminal.add_keys({left, 't'});
    run();
    EXPECT_EQ(shot_text(0).find("Memory available"), std::string::npos);
    EXPECT_NE(shot_text(0).find("│ Title │"), std::string::npos);
}

TEST_F(Start, RightWalksTheHeadingsAndWrapsRound) {
    // Right walks the headings and wraps round to Title.
    terminal.add_keys({right, right, right, right, right, right, left, 't'});
    run();
    const std::vector<std::string> headings_seen = {"Occasions", "Model Selection", "Abundance",
                                                    "[ Seed ]",  "Execute program", "│ Title │"};
    for (std::size_t i = 0; i < headings_seen.size(); ++i)
        EXPECT_NE(shot_text(i + 1).find(headings_seen[i]), std::string::npos) << headings_seen[i];
}

}  // namespace
}  // namespace ortolan::app::testing
