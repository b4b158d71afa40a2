// Starting a deck: its name and its listing's, the reset of the task state
// and the output window with the deck name and the free disk space.
#include <string>

#include <gtest/gtest.h>

#include "frontend/app/attribute_sets.h"
#include "frontend/app/set_up.h"
#include "frontend/window/video.h"
#include "tests/frontend/app/app_fixture.h"

namespace ortolan::app::testing {
namespace {

// Walks one folder through the whole range of names: empty gives number 1, files 1 and 2 give 3,
// files 1 to 29 give 30, and with 30 present the result is nullopt rather than a thirty-first
// name. The files are empty, so it is existence, not content, that makes a name taken.
TEST(DeckNames, TheFirstFreeNameIsTaken) {
    TempDir dir;
    EXPECT_EQ(first_free_deck(dir.path()), "ortolan1.inp");
    write_file(dir.path() / "ortolan1.inp", "");
    write_file(dir.path() / "ortolan2.inp", "");
    EXPECT_EQ(first_free_deck(dir.path()), "ortolan3.inp");
    EXPECT_EQ(listing_name("ortolan3.inp"), "ortolan3.out");
    for (int n = 1; n <= 29; ++n) write_file(dir.path() / deck_name(n), "");
    EXPECT_EQ(first_free_deck(dir.path()), "ortolan30.inp");
    write_file(dir.path() / deck_name(30), "");
    EXPECT_EQ(first_free_deck(dir.path()), std::nullopt);
}

// With all thirty decks on disk the thirtieth is written over only after a
// Yes; any other answer ends the program and leaves every deck as it was.
TEST(DeckNames, TheThirtiethDeckIsReusedOnlyWhenTheUserSaysSo) {
    // The answers are a plain no, a key that is neither yes nor no, and yes. Each gets a fresh
    // folder, because the yes run empties deck 30 and would spoil a later comparison.
    for (const int answer : {'n', 'c', 'y'}) {
        TempDir dir;
        // Each deck carries its own number in its title, so an overwritten or swapped file shows
        // up when it is read back.
        for (int n = 1; n <= 30; ++n) write_file(dir.path() / deck_name(n), "Title='deck " + std::to_string(n) + "'\n");
        window::Screen screen;
        window::TestTerminal terminal(screen, {answer});
        window::WindowStack windows;
        window::Console console(screen, terminal, windows);
        FakeSystem system;
        FrontEnd app(console, system, dir.path());
        const std::string question = "All 30 deck names are taken: write over ortolan30.inp?";
        if (answer == 'y') {
            set_up(app);
            EXPECT_EQ(app.fname, "ortolan30.inp");
            EXPECT_EQ(app.file_out, "l=ortolan30.out");
            // The old title line is gone: set_up leaves the reused deck empty, not appended to.
            EXPECT_TRUE(file_lines(dir.path() / "ortolan30.inp").empty());
        } else {
            // FAIL returns from the test instead of throwing, so the handler below sees only what
            // set_up itself throws.
            try {
                set_up(app);
                FAIL() << "set_up went on without a deck";
            } catch (const ProgramExit& end) {
                // Declining ends with status 1, whereas the deck that cannot be created, tested
                // further down, ends with status 0.
                EXPECT_EQ(end.status, 1);
                EXPECT_EQ(end.message,
                          "All 30 deck names are taken (ortolan1.inp to ortolan30.inp): move some of these decks "
                          "and their .out listings to another folder, then start 2ortolan again.");
            }
            EXPECT_EQ(file_lines(dir.path() / "ortolan30.inp"), std::vector<std::string>{"Title='deck 30'"});
        }
        // Guards the index on the next line: without a recorded screen, screens()[0] would read
        // past the end.
        ASSERT_FALSE(terminal.screens().empty());
        EXPECT_NE(terminal.screens()[0].find(question), std::string::npos) << static_cast<char>(answer);
        EXPECT_EQ(file_lines(dir.path() / "ortolan1.inp"), std::vector<std::string>{"Title='deck 1'"});
    }
}

TEST(DeckNames, ThreeDecksOnDiskGiveTheFourthItsNamesAndArguments) {
    TempDir dir;
    write_file(dir.path() / "ortolan1.inp", "");
    write_file(dir.path() / "ortolan2.inp", "");
    window::Screen screen;
    // The terminal is given no keys, so set_up has to finish here without asking anything.
    window::TestTerminal terminal(screen);
    window::WindowStack windows;
    window::Console console(screen, terminal, windows);
    FakeSystem system;
    FrontEnd app(console, system, dir.path());
    set_up(app);
    EXPECT_EQ(app.fname, "ortolan3.inp");
    EXPECT_EQ(app.fname_out, "ortolan3.out");
    EXPECT_EQ(app.file_in, "i=ortolan3.inp");
    EXPECT_EQ(app.file_out, "l=ortolan3.out");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "ortolan3.inp"));
}

using NewDeck = AppTest;

// The figure has 9 digits, so its text takes 21 + 9 = 30 columns, 50 to 79, and the corner stays
// in column 80.
TEST_F(NewDeck, TheOutputWindowNamesTheDeckAndTheFreeSpace) {
    EXPECT_EQ(row(13), "┌───Output window──ortolan1.inp──────────────────Disk space available 123456789┐");
    for (int r = 14; r <= 23; ++r) EXPECT_EQ(row(r), "│" + std::string(78, ' ') + "│") << r;
    std::string bottom = "└";
    // The line character is several bytes long in UTF-8, so it is appended 78 times; the string
    // constructor that repeats a single char cannot do this.
    for (int i = 0; i < 78; ++i) bottom += "─";
    EXPECT_EQ(row(24), bottom + "┘");
    EXPECT_EQ(screen.cell(13, 1).attr, 0x31);
    EXPECT_EQ(screen.cell(14, 2).attr, 0x71);
}

// A figure too long for the columns from 50 to the corner starts further
// left, so that neither the figure nor the frame is cut.
TEST_F(NewDeck, ALargeFreeSpaceStartsFurtherLeft) {
    // The fixture already has an output window open, so it is closed before set_up opens the next
    // one.
    app.out_window = window::close_window(console, app.out_window);
    system.disk = 12345678901234ull;
    set_up(app);
    // With 14 digits the text needs 21 + 14 = 35 columns, so it starts at 45 and still ends at 79,
    // just before the corner.
    EXPECT_EQ(cols(13, 45, 80), "Disk space available 12345678901234┐");
}

TEST_F(NewDeck, ANewDeckForgetsTheTaskStateButKeepsTheOccasions) {
    app.task_read = "Task Read Captures Occasions=7";
    // Everything that must be reset is first given a value other than its reset one; otherwise the
    // checks below would pass even if set_up did nothing.
    app.read_done = app.XY_data = app.select_flag = app.skip_input = app.pop_flag = app.sim_do_flag = 1;
    app.est_nul_flag = app.den_mtb_flag = app.sim_flag = 1;
    app.read_occ_flag = 1;
    app.number_occasions = 7;
    app.het_card = "Heterogeneity=400,0.3";
    app.sim_population = 200;
    app.out_window = window::close_window(console, app.out_window);
    set_up(app);
    EXPECT_TRUE(app.task_read.empty());
    // The flags were all 1, so a single one left standing makes the sum differ from 0.
    EXPECT_EQ(app.read_done + app.XY_data + app.select_flag + app.skip_input + app.pop_flag + app.sim_do_flag, 0);
    EXPECT_EQ(app.est_nul_flag + app.den_mtb_flag + app.sim_flag, 0);
    EXPECT_EQ(app.read_occ_flag, 1);
    EXPECT_EQ(app.number_occasions, 7);
    EXPECT_EQ(app.het_card, "Heterogeneity=400,0.3");
    // The population goes back to 400 from the 200 set above, while the heterogeneity card beside
    // it is kept as it was.
    EXPECT_EQ(app.sim_population, 400);
    EXPECT_EQ(app.fname, "ortolan2.inp");  // ortolan1.inp exists now
}

// The folder does not exist, so creating the deck fails. The one scripted key answers the message,
// and the single recorded screen shows that nothing else was asked.
TEST(SetUpFailure, ADeckThatCannotBeCreatedEndsTheProgramAfterAKey) {
    window::Screen screen;
    window::TestTerminal terminal(screen, {'x'});
    window::WindowStack windows;
    window::Console console(screen, terminal, windows);
    FakeSystem system;
    FrontEnd app(console, system, "/nonexistent-folder-for-ortolan-tests");
    try {
        set_up(app);
        FAIL() << "set_up went on without a deck";
    } catch (const ProgramExit& end) {
        EXPECT_EQ(end.status, 0);
    }
    ASSERT_EQ(terminal.screens().size(), 1u);
    const window::Screen& shot = terminal.snapshots()[0];
    EXPECT_EQ(window::row_text(shot, 25),
              "           Cannot create output file, program aborted-press any key             ");
    // The error attribute covers the first column of rows 21 to 25, not only the row with the
    // text.
    for (int r = 21; r <= 25; ++r) EXPECT_EQ(shot.cell(r, 1).attr, ERROR_ATT);
}

TEST(Attributes, TheArgumentBAsksForMonochrome) {
    struct Case {
        std::vector<const char*> argv;
        bool monochrome;
    };
    // The argument counts only when it stands alone: a first letter b in either case is enough, so
    // "bw" passes, but two arguments are refused even when both are b.
    const std::vector<Case> cases = {
        {{"2ortolan"}, false},      {{"2ortolan", "b"}, true},  {{"2ortolan", "B"}, true},
        {{"2ortolan", "bw"}, true}, {{"2ortolan", "x"}, false}, {{"2ortolan", "b", "b"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(monochrome_requested(static_cast<int>(c.argv.size()), c.argv.data()), c.monochrome) << c.argv.size();
    // In both sets the hot key keeps the high hex digit of the menu attribute and changes only the
    // low one: 0x70 to 0x7F, and 0x30 to 0x34.
    EXPECT_EQ(monochrome_attributes().menu_att, 0x70);
    EXPECT_EQ(monochrome_attributes().menu_hotkey, 0x7F);
    EXPECT_EQ(colour_attributes().menu_att, 0x30);
    EXPECT_EQ(colour_attributes().menu_hotkey, 0x34);
}

}  // namespace
}  // namespace ortolan::app::testing
