// The Execute menu: running the engine on the deck, browsing the listing,
// the shell, leaving; and the programs each of them starts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app/deck_writer.h"
#include "frontend/app/execute_menu.h"
#include "frontend/app/programs.h"
#include "frontend/app/screen_parts.h"
#include "tests/frontend/app/app_fixture.h"

namespace ortolan::app::testing {
namespace {

using Execute = AppTest;

TEST_F(Execute, TestsAloneDoNotRunTheEngine) {
    app.read_done = app.XY_data = app.select_flag = 1;
    keys({'o'});
    exec_exec(app);
    EXPECT_TRUE(system.runs.empty());
    EXPECT_TRUE(ever_shown("Specify READ POPN, POPN ESTIMATE, DENS ESTIMATE, or SIMULATE"));
    EXPECT_EQ(app.fname, "ortolan1.inp");
}

// The engine gets the deck, closed and complete, and the listing name, and
// "verbose" for the glossary; a new deck follows, and Browse shows the
// listing of the run.
TEST_F(Execute, TheEngineRunsOnTheDeckAndANewDeckStarts) {
    write_card(app, "Title='Hares'");
    app.pop_flag = 1;
    app.read_window = open_task_window(app);  // a line still being built
    std::vector<std::string> deck_at_run;
    std::string status_at_run;
    int suspended_at_run = -1;
    system.on_run = [&](const std::vector<Command>&, const std::filesystem::path& folder) {
        deck_at_run = file_lines(folder / "ortolan1.inp");
        status_at_run = row(25);
        suspended_at_run = terminal.suspends() - terminal.resumes();
        return true;
    };
    keys({'y'});
    exec_exec(app);

    const std::vector<std::string> argv = {"ortolan", "i=ortolan1.inp", "l=ortolan1.out", "verbose"};
    const std::string installed = (std::filesystem::path(INSTALLED_BIN_DIR) / "ortolan").lexically_normal().string();
    const std::vector<Command> expected = {Command{"/opt/ortolan/bin/ortolan", argv}, Command{installed, argv},
                                           Command{"ortolan", argv}};
    ASSERT_EQ(system.runs.size(), 1u);
    EXPECT_EQ(system.runs[0], expected);
    EXPECT_EQ(deck_at_run, std::vector<std::string>{"Title='Hares'"});
    EXPECT_EQ(status_at_run, std::string(8, ' ') + "Program ORTOLAN creating ortolan1.out, wait for menu to return" + std::string(10, ' '));
    EXPECT_EQ(suspended_at_run, 1);
    EXPECT_EQ(terminal.resumes(), 1);

    EXPECT_EQ(app.fname, "ortolan2.inp");
    EXPECT_EQ(app.file_in, "i=ortolan2.inp");
    EXPECT_EQ(app.pop_flag, 0);
    EXPECT_EQ(app.read_window, nullptr);
    EXPECT_EQ(row(25), "  ORTOLAN front-end, version 1.0. Press ALT+highlighted letter or F1 for help   ");
    EXPECT_EQ(screen.cell(25, 1).attr, app.att.status_att);
    EXPECT_EQ(cols(13, 20, 31), "ortolan2.inp");
    EXPECT_EQ(row(21), "│" + std::string(78, ' ') + "│");
    EXPECT_EQ(windows.size(), 1u);  // the new output window

    system.env["PAGER"] = "most -s";
    exec_scan_output(app);
    ASSERT_EQ(system.runs.size(), 2u);
    const std::vector<Command> viewers = {Command{"most", {"most", "-s", "ortolan1.out"}},
                                          Command{"less", {"less", "ortolan1.out"}},
                                          Command{"more", {"more", "ortolan1.out"}}};
    EXPECT_EQ(system.runs[1], viewers);
}

TEST_F(Execute, WithoutTheGlossaryTheEngineGetsTwoArguments) {
    app.sim_do_flag = 1;
    keys({'n'});
    exec_exec(app);
    ASSERT_EQ(system.runs.size(), 1u);
    EXPECT_EQ(system.runs[0].back().argv, (std::vector<std::string>{"ortolan", "i=ortolan1.inp", "l=ortolan1.out"}));
}

TEST_F(Execute, AnEngineThatCannotStartEndsTheFrontEnd) {
    app.est_popn_flag = 1;
    system.on_run = [](const std::vector<Command>&, const std::filesystem::path&) { return false; };
    keys({'c', 'x'});
    try {
        exec_exec(app);
        FAIL() << "the front end went on";
    } catch (const ProgramExit& end) {
        EXPECT_EQ(end.status, 0);
    }
    EXPECT_EQ(terminal.resumes(), 1);
    EXPECT_EQ(window::row_text(terminal.snapshots().back(), 25),
              std::string(20, ' ') + "Unable to spawn process, press any key" + std::string(22, ' '));
}

TEST_F(Execute, BrowseBeforeAnyRunSaysSo) {
    keys({'x'});
    exec_scan_output(app);
    EXPECT_TRUE(system.runs.empty());
    const window::Screen& s = terminal.snapshots()[0];
    EXPECT_EQ(cells(s, 6, 22, 65), "│Output not yet generated, press any key   │");
    EXPECT_EQ(s.cell(5, 22).attr, ERROR_ATT);
    EXPECT_EQ(s.cell(6, 30).attr, ERROR_ATT);
    EXPECT_EQ(row(6), std::string(80, ' '));
}

TEST_F(Execute, AViewerThatCannotStartIsReported) {
    app.fname_out_old = "ortolan1.out";
    system.on_run = [](const std::vector<Command>&, const std::filesystem::path&) { return false; };
    keys({'o'});
    exec_scan_output(app);
    EXPECT_TRUE(ever_shown("Could not find LIST.COM"));
    EXPECT_EQ(terminal.resumes(), 1);
}

TEST_F(Execute, TheShellRunsInTheDecksFolderAndTheScreenComesBack) {
    write_card(app, "Title='Hares'");
    const std::string before = window::screen_text(screen);
    std::vector<std::filesystem::path> folders;
    system.on_run = [&](const std::vector<Command>&, const std::filesystem::path& folder) {
        folders.push_back(folder);
        return true;
    };
    exec_shell(app);
    ASSERT_EQ(system.runs.size(), 2u);
    EXPECT_EQ(system.runs[0], clear_commands());
    EXPECT_EQ(system.runs[1], (std::vector<Command>{Command{"/bin/sh", {"/bin/sh"}}}));
    EXPECT_EQ(folders, (std::vector<std::filesystem::path>{dir.path(), dir.path()}));
    EXPECT_EQ(system.printed, "Type EXIT to return to ORTO8\n");
    EXPECT_EQ(terminal.suspends(), 1);
    EXPECT_EQ(window::screen_text(screen), before);

    system.env["SHELL"] = "/usr/bin/zsh";
    exec_shell(app);
    EXPECT_EQ(system.runs.back(), (std::vector<Command>{Command{"/usr/bin/zsh", {"/usr/bin/zsh"}}}));
}

TEST_F(Execute, TerminateLeavesTheDeckAsItStands) {
    write_card(app, "Title='Hares'");
    EXPECT_THROW(exec_term(app), ProgramExit);
    EXPECT_FALSE(app.outfile.is_open());
    EXPECT_EQ(file_lines(path("ortolan1.inp")), std::vector<std::string>{"Title='Hares'"});
}

// The engine beside the front end (both built into one folder), then the
// installed one, then PATH; a folder named twice is tried once.
TEST(Programs, TheEngineIsLookedUpBesideTheFrontEndThenInstalledThenOnPath) {
    const std::vector<std::string> argv = {"ortolan", "i=a"};
    struct Case {
        std::filesystem::path program_dir, bin_dir;
        std::vector<std::string> files;
    };
    const std::vector<Case> cases = {
        {"/src/build/bin", "/usr/local/bin", {"/src/build/bin/ortolan", "/usr/local/bin/ortolan", "ortolan"}},
        {"/usr/bin", "/usr/bin", {"/usr/bin/ortolan", "ortolan"}},
        {"/usr/bin/", "/usr/bin", {"/usr/bin/ortolan", "ortolan"}},
        {"", "/usr/local/bin", {"/usr/local/bin/ortolan", "ortolan"}},
        {"", "", {"ortolan"}},
    };
    for (const Case& c : cases) {
        std::vector<Command> expected;
        for (const std::string& file : c.files) expected.push_back(Command{file, argv});
        EXPECT_EQ(engine_commands(c.program_dir, c.bin_dir, {"i=a"}), expected) << c.program_dir << " " << c.bin_dir;
    }
}

TEST(Programs, EachProgramIsLookedUpInItsOrder) {
    EXPECT_EQ(viewer_commands("  ", "x.out"),
              (std::vector<Command>{Command{"less", {"less", "x.out"}}, Command{"more", {"more", "x.out"}}}));
    EXPECT_EQ(shell_commands(""), (std::vector<Command>{Command{"/bin/sh", {"/bin/sh"}}}));
    EXPECT_EQ(help_file_candidates("/opt/o/bin"),
              (std::vector<std::filesystem::path>{"/opt/o/bin/help.txt", "/opt/o/share/ortolan/help.txt",
                                                  std::filesystem::path(INSTALLED_DATA_DIR) / "help.txt"}));
}

}  // namespace
}  // namespace ortolan::app::testing
